#include "netengine/sampling/net_flux_ctrl.h"

#include "common/exception_barrier.h"
#include "common/text.h"
#include "common/thread.h"
#include "netengine/engine_flags.h"
#include "sdk/service_channel.h"
#include "suite/service_request.h"

namespace {

constexpr int kQuietPeriodsPerPass = 5;

WantedCaps TakeForPass(WantedCaps& caps) {
  return {.by_path = caps.by_path, .erased = std::exchange(caps.erased, {})};
}

}  // namespace

YNetFluxCtrl::YNetFluxCtrl(DWORD period_ms, DWORD command_timeout_ms)
    : period_ms_(period_ms),
      command_timeout_ms_(command_timeout_ms),
      reconciler_([this](const CapCommand& command) { return SendCommand(command); }) {
  stop_.Create(/*manual_reset=*/true);
  wake_.Create(/*manual_reset=*/true);
  YFlowSharedMemory::Instance().AddRef(flow_reference_);
}

YNetFluxCtrl::~YNetFluxCtrl() { Stop(); }

bool YNetFluxCtrl::Start() {
  Stop();
  caps_enabled_ = false;
  {
    const ScopedLock lock{data_lock_};
    wanted_ = {};
  }
  YFlowSharedMemory& flow = YFlowSharedMemory::Instance();
  flow.AddRef(flow_reference_);
  const bool opened = SUCCEEDED(flow.OpenIfPresent());
  if (stop_.Reset() == 0 && wake_.Reset() == 0) {
    worker_ = StartMemberThread(this, &YNetFluxCtrl::WorkerLoop);
  }
  return opened;
}

void YNetFluxCtrl::EnableCaps() {
  caps_enabled_ = true;
  wake_.Set();
}

void YNetFluxCtrl::Stop() {
  stop_.Set();
  JoinThread(worker_);
  YFlowSharedMemory::Instance().ReleaseIfHeld(flow_reference_);
}

void YNetFluxCtrl::SetDownloadLimit(std::wstring_view image_path, uint32_t bytes_per_second) {
  Want(wanted_.download, image_path, bytes_per_second);
}

void YNetFluxCtrl::SetUploadLimit(std::wstring_view image_path, uint32_t bytes_per_second) {
  Want(wanted_.upload, image_path, bytes_per_second);
}

void YNetFluxCtrl::ClearDownloadLimit(std::wstring_view image_path) {
  Erase(wanted_.download, image_path);
}

void YNetFluxCtrl::ClearUploadLimit(std::wstring_view image_path) {
  Erase(wanted_.upload, image_path);
}

YFlowTotals YNetFluxCtrl::last_totals() const {
  const ScopedLock lock{data_lock_};
  return last_totals_;
}

void YNetFluxCtrl::Want(WantedCaps& caps, std::wstring_view image_path, uint32_t bytes_per_second) {
  const ScopedLock lock{data_lock_};
  caps.by_path[ToLower(image_path)] = bytes_per_second;
  wake_.Set();
}

void YNetFluxCtrl::Erase(WantedCaps& caps, std::wstring_view image_path) {
  const std::wstring path = ToLower(image_path);
  const ScopedLock lock{data_lock_};
  if (caps.by_path.erase(path) != 0) caps.erased.insert(path);
  wake_.Set();
}

// A sample or a pass that runs out of memory is lost, but the next one is still taken.
void YNetFluxCtrl::WorkerLoop() {
  CatchAll([this] { Sample(); });
  do {
    // Before the pass reads what is wanted, so that no change goes unnoticed.
    wake_.Reset();
    if (caps_enabled_) CatchAll([this] { ReconcileCaps(); });
  } while (SampleUntilNextPass());
}

bool YNetFluxCtrl::SampleUntilNextPass() {
  for (int period = 0; period < kQuietPeriodsPerPass; ++period) {
    const int signalled = WaitForEitherEvent(stop_, wake_, period_ms_);
    if (signalled == kFirstEvent) return false;
    CatchAll([this] { Sample(); });
    if (signalled == kSecondEvent) break;
  }
  return true;
}

void YNetFluxCtrl::Sample() {
  YFlowTotals totals;
  YFlowSharedMemory::Instance().ReadView(kEngineView, totals, &records_);
  ForEachObserver([this](INetFluxObserver& observer) { observer.OnFlux(records_); });
  const ScopedLock lock{data_lock_};
  last_totals_ = totals;
}

void YNetFluxCtrl::ReconcileCaps() {
  std::vector<YFlowRow> rows;
  for (const YFlowRecord& record : records_) {
    rows.push_back({.pid = record.pid,
                    .path = ToLower(ImagePathOf(record)),
                    .applied = {.download = record.download_cap, .upload = record.upload_cap}});
  }
  ByDirection<WantedCaps> wanted;
  {
    const ScopedLock lock{data_lock_};
    wanted = {.download = TakeForPass(wanted_.download), .upload = TakeForPass(wanted_.upload)};
  }
  reconciler_.Reconcile(rows, wanted, CapLiftedFlag);
}

bool YNetFluxCtrl::SendCommand(CapCommand command) const {
  if (stop_.Wait(0)) return false;
  uint32_t length = sizeof(command);
  return SendServiceRequest(length, service_channel::kNetworkMonitor, &command, command_timeout_ms_,
                            &stop_) == kServiceReplied;
}
