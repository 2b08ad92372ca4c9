#include "tgwin/extended/slider_view.h"

#include <algorithm>
#include <utility>

#include "tgwin/graphics/geometry.h"

HRESULT CTgSliderViewEx::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"current_value", [&] { SetValue(TgParseInt(value), !loading, Reason::kAttribute); },
       kTgStored},
      {"max_value", [&] { SetMaximum(TgParseInt(value), !loading); }, kTgStored},
      {"step_value", AsNumber(step_), kTgChanged},
      {"enable_mousewhell", AsNumber(follows_wheel_), kTgChanged},
  };
  return TgSetAttribute(CTgOwnerEventDlg::SetAttribute(name, value, loading), attributes, name,
                        value);
}

bool CTgSliderViewEx::LoadChildren(const TiXmlElement* first) {
  const bool loaded = CTgOwnerEventDlg::LoadChildren(first);
  if (const TgWindowPtr bar = FindChildById(kBarId)) {
    bar->SetAttribute("transparent", "1", /*loading=*/true);
  }
  return loaded;
}

// The thumb and the bar go by the track, which may come after them.
void CTgSliderViewEx::Relayout() {
  CTgOwnerEventDlg::Relayout();
  for (const TgWindowPtr& child : CopyChildren()) FollowTrack(*child);
}

void CTgSliderViewEx::PositionChild(CTgWindow& child) {
  CTgOwnerEventDlg::PositionChild(child);
  FollowTrack(child);
}

bool CTgSliderViewEx::SetValue(int64_t value, bool redraw, Reason reason) {
  const int clamped = static_cast<int>(std::clamp<int64_t>(value, 0, maximum_));
  if (std::exchange(value_, clamped) == clamped) return false;
  const TgWindowPtr self = KeepAlive();
  if (redraw) Refresh();
  if (sink_ && !destroyed()) sink_->OnValueChanged(*this, clamped, reason);
  return true;
}

LRESULT CTgSliderViewEx::OnWheel(WPARAM wparam, LPARAM lparam) {
  const LRESULT result = CTgOwnerEventDlg::OnWheel(wparam, lparam);
  const int delta = GET_WHEEL_DELTA_WPARAM(wparam);
  if (result || !follows_wheel_ || delta == 0) return result;
  return Step(delta < 0 ? 1 : -1, Reason::kWheel);
}

void CTgSliderViewEx::OnChildLButtonDown(CTgOwnerEventDlg&, CTgWindow& child, POINT point) {
  if (child.id() == kTrackId) return SetValueAt(point.x, Reason::kTrackClick);
  if (child.id() != kThumbId) return;
  dragged_thumb_ = child.handle();
  if (sink_) sink_->OnDragStarted(*this);
}

void CTgSliderViewEx::OnChildClick(CTgOwnerEventDlg&, CTgWindow& child, POINT) {
  if (child.id() == kStepDownId) {
    Step(-1, Reason::kStepDown);
  } else if (child.id() == kStepUpId) {
    Step(1, Reason::kStepUp);
  } else {
    EndDrag(child);
  }
}

void CTgSliderViewEx::OnChildMouseMove(CTgOwnerEventDlg&, CTgWindow& child, POINT point) {
  if (child.handle() == dragged_thumb_) SetValueAt(point.x, Reason::kDrag);
}

void CTgSliderViewEx::SetMaximum(int maximum, bool redraw) {
  maximum = std::max(maximum, 1);
  if (std::exchange(maximum_, maximum) != maximum && redraw) Refresh();
}

void CTgSliderViewEx::SetValueAt(int x, Reason reason) {
  const TgWindowPtr track = FindChildById(kTrackId);
  const int width = track ? TgWidth(track->GetRect()) : 0;
  if (width <= 0) return;
  SetValue(int64_t{x - track->GetRect().left} * maximum_ / width, /*redraw=*/true, reason);
}

bool CTgSliderViewEx::Step(int direction, Reason reason) {
  return SetValue(value_ + int64_t{step_} * direction, /*redraw=*/true, reason);
}

void CTgSliderViewEx::EndDrag(const CTgWindow& child) {
  if (child.handle() != dragged_thumb_) return;
  dragged_thumb_ = 0;
  if (sink_) sink_->OnDragEnded(*this);
}

void CTgSliderViewEx::FollowTrack(CTgWindow& child) {
  if (child.id() != kBarId && child.id() != kThumbId) return;
  const TgWindowPtr track = FindChildById(kTrackId);
  if (!track) return child.Show(false);

  const RECT& track_rect = track->GetRect();
  const double filled =
      static_cast<double>(std::min(value_, maximum_)) * TgWidth(track_rect) / maximum_;
  RECT rect = child.GetRect();
  if (child.id() == kThumbId) {
    const int left = static_cast<int>(track_rect.left + filled - TgWidth(rect) / 2.0);
    OffsetRect(&rect, left - rect.left, 0);
  } else {
    rect.right = static_cast<int>(rect.left + filled);
  }
  child.SetRect(rect);
  if (child.IsContainer()) static_cast<CTgContainerWnd&>(child).Relayout();
}

void CTgSliderViewEx::Refresh() {
  const TgWindowPtr self = KeepAlive();
  Relayout();
  Redraw();
}
