#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

#include "common/event.h"
#include "common/win/critical_section.h"
#include "common/win/handles.h"

// Tells whether the machine reaches the internet: a thread resolves one of some well-known host
// names every period. The look-ups rely on the host process having started Winsock.
class YNetCheck {
 public:
  static constexpr DWORD kPeriodMs = 1000;
  static constexpr DWORD kResultTimeoutMs = 5000;

  // The process's probe, on the hosts of the settings. Whoever starts it stops it.
  static YNetCheck& Instance();

  explicit YNetCheck(std::vector<std::wstring> hosts, DWORD period_ms = kPeriodMs,
                     DWORD result_timeout_ms = kResultTimeoutMs);

  // Does not wait for the thread: call Stop first.
  ~YNetCheck();

  // Counts one more holder, and starts the thread unless it runs. The first probe comes one period
  // later.
  void Start();

  // Gives up a look-up under way and joins the thread, once every Start has had its Stop: another
  // engine may still rely on the probe. The last result is kept.
  void Stop();

  // The latest result. Before the first probe it waits for that one, and answers false when the
  // time-out passes or `cancel` is signalled first.
  bool WaitResult(const YEvent* cancel = nullptr) const;

  // Never waits. Until the first probe has answered, the machine is taken to be on line.
  bool LatestResult() const { return !HasAnswered() || connected_; }
  bool HasAnswered() const { return probed_.Wait(0); }

 private:
  void ProbeLoop();

  const std::vector<std::wstring> hosts_;
  const DWORD period_ms_;
  const DWORD result_timeout_ms_;
  std::atomic<bool> connected_ = false;
  YEvent probed_;  // Never reset.
  YEvent stop_;
  CriticalSection thread_lock_;  // Several engines share the probe.
  int holders_ = 0;
  UniqueHandle thread_;
};
