// Setting caps, from the tip or from the user record, and lifting them.

#include "flowpane/speed_units.h"
#include "flowpane/tab/net_optimize_tab.h"
#include "netengine/engine_flags.h"
#include "pagehost/script_calls.h"

namespace {

constexpr wchar_t kReleasedLabel[] = L"已解除";
constexpr wchar_t kSetCapLabel[] = L"点此限速";

}  // namespace

void YNetOptimizeTab::ShowLimitTip(POINT point, int id) {
  YSoftInfo program;
  if (!engine_ || !engine_->GetSoftInfo(id, program)) return;

  const auto alive = KeepAlive();
  ClientToScreen(window(), &point);
  const RECT rect = YNetDragLimitTip::RectAbove(point);
  if (tip_.IsWindow()) {
    tip_.Move(rect, false);
  } else {
    tip_.Create(window(), rect, this);
  }

  const uint32_t bandwidth = Bandwidth();
  const auto slider_value = [&](uint32_t cap) { return ToKilobytes(cap != 0 ? cap : bandwidth); };
  tip_.SetProgram(id, ToKilobytes(bandwidth), slider_value(program.upload_cap),
                  slider_value(program.download_cap));
  tip_.Update(true);
  HoldRows();
}

void YNetOptimizeTab::OnUploadLimitChanged(int value, int id) {
  ChangeUserLimit(kCapUpload, value, id);
}

void YNetOptimizeTab::OnDownloadLimitChanged(int value, int id) {
  ChangeUserLimit(kCapDownload, value, id);
}

// Kept for the record also when the engine does not know the program. A slider at its maximum
// lifts the cap, and the record keeps no cap for it: the maximum is the line speed of the day.
void YNetOptimizeTab::ChangeUserLimit(CapDirection direction, int value, int id) {
  if (!engine_ || id == 0) return;
  ChangeLimit(direction, value, id);
  settings_.SetCap(id, direction, value == ToKilobytes(Bandwidth()) ? 0 : value);
}

bool YNetOptimizeTab::ChangeLimit(CapDirection direction, int value, int id) {
  if (!engine_ || id == 0) return false;
  usage_.cap_changed = true;

  // A slider at its maximum lifts the cap.
  const bool upload = direction == kCapUpload;
  const int full = ToKilobytes(Bandwidth());
  const bool capped = value != full;
  const uint32_t cap = capped ? CapFromKilobytes(value) : 0;
  const bool taken =
      capped ? engine_->SetLimit(id, cap, direction) : engine_->RemoveLimit(id, direction);

  if (YSoftInfo* listed = list_.Find(id)) {
    (upload ? listed->upload_cap : listed->download_cap) = cap;
    released_labels_.Remove(id);
    if (released_labels_.empty()) KillTimer(kReleasedLabelTimer);
    const bool other_capped = (upload ? tip_.download() : tip_.upload()) != full;
    SqCallSetNormalTipVisible(vm(), id, !capped && !other_capped);
  }
  return taken;
}

void YNetOptimizeTab::OnLimitTipClosed() {
  StartListTimer();
  if (!engine_) return;
  const int full = ToKilobytes(Bandwidth());
  SqCallSetNormalTipVisible(vm(), tip_.program_id(),
                            tip_.upload() == full && tip_.download() == full);
}

void YNetOptimizeTab::OnLimitTipOpacity() { SqCallRootFunction(vm(), L"sqsu_SetPngOpacityBack"); }

// Saved caps are spent only once the engine has taken them. A program that the list shows may be
// unknown to the engine by the time its caps go out, as when its process has just been filed under
// another program; the placeholder takes everything and keeps nothing. The next refresh that lists
// the program tries again. A direction that this run has capped or lifted keeps what it was given:
// the record may have come late, after that.
void YNetOptimizeTab::ApplySavedCaps(int id) {
  int upload = 0;
  int download = 0;
  if (placeholder_ || !user_record_.Get(id, upload, download)) return;
  const auto apply = [&](CapDirection direction, int value) {
    return value <= 0 || settings_.IsCapSet(id, direction) || ChangeLimit(direction, value, id);
  };
  const bool uploaded = apply(kCapUpload, upload);
  if (apply(kCapDownload, download) && uploaded) user_record_.MarkApplied(id);
}

void YNetOptimizeTab::LiftCaps(int id) {
  CapLiftedFlag = true;
  if (engine_) engine_->RemoveLimit(id, kCapBoth);
  settings_.LiftCaps(id);
  SqCallSetLimitButton(vm(), id, kReleasedLabel);
  if (released_labels_.empty()) SetTimer(kReleasedLabelTimer, ReleasedLabels::kTickMs);
  released_labels_.Add(id);
}

void YNetOptimizeTab::TickReleasedLabels() {
  for (const int id : released_labels_.Tick()) SqCallSetLimitButton(vm(), id, kSetCapLabel);
  if (released_labels_.empty()) KillTimer(kReleasedLabelTimer);
}
