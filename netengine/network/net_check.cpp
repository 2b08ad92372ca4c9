#include "netengine/network/net_check.h"

#include <cstdlib>

#include "common/settings.h"
#include "common/thread.h"
#include "netengine/network/host_lookup.h"

YNetCheck& YNetCheck::Instance() {
  static YNetCheck instance{GetSettings().probe_hosts};
  return instance;
}

YNetCheck::YNetCheck(std::vector<std::wstring> hosts, DWORD period_ms, DWORD result_timeout_ms)
    : hosts_(std::move(hosts)), period_ms_(period_ms), result_timeout_ms_(result_timeout_ms) {
  probed_.Create(/*manual_reset=*/true);
  stop_.Create(/*manual_reset=*/true);
}

// The instance goes under the loader lock, where no thread can be joined and where, at the end of
// the process, a lock may belong to a thread that is gone.
YNetCheck::~YNetCheck() { stop_.Set(); }

void YNetCheck::Start() {
  const ScopedLock lock{thread_lock_};
  ++holders_;
  if (IsThreadRunning(thread_) || hosts_.empty() || stop_.Reset() != 0) return;
  thread_ = StartMemberThread(this, &YNetCheck::ProbeLoop);
}

void YNetCheck::Stop() {
  const ScopedLock lock{thread_lock_};
  if (holders_ > 0 && --holders_ > 0) return;
  stop_.Set();
  JoinThread(thread_);
}

bool YNetCheck::WaitResult(const YEvent* cancel) const {
  const bool probed = cancel
                          ? WaitForEitherEvent(probed_, *cancel, result_timeout_ms_) == kFirstEvent
                          : probed_.Wait(result_timeout_ms_);
  return probed && connected_;
}

void YNetCheck::ProbeLoop() {
  while (!stop_.Wait(period_ms_)) {
    srand(GetTickCount());
    const std::optional<bool> resolved = LookUpHost(hosts_[rand() % hosts_.size()], stop_);
    if (!resolved) return;
    connected_ = *resolved;
    probed_.Set();
  }
}
