#include "bench/system/host_costs.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "common/win/handles.h"
#include "sdk/net_optimize.h"
#include "simulator/faults/hang.h"
#include "simulator/host_window/host_window.h"
#include "simulator/panel_driver/panel_driver.h"
#include "simulator/yplinqn/process_watch.h"
#include "tests/support/suite_records.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// The opening animations are over by then.
constexpr DWORD kSettleMs = 3000;

// The system counts processor time in steps of 10 ms or more.
constexpr DWORD kMeasureMs = 10'000;

// Sleeps between messages as a host does. Polling would be counted against the panel.
void RunMessageLoop(DWORD duration_ms) {
  const ULONGLONG deadline = GetTickCount64() + duration_ms;
  for (ULONGLONG now; (now = GetTickCount64()) < deadline;) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&message);
  }
}

Milliseconds ProcessorTime() {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  return Ticks{std::bit_cast<int64_t>(kernel) + std::bit_cast<int64_t>(user)};
}

double MeasurePercentOfCore() {
  RunMessageLoop(kSettleMs);
  const Milliseconds used = ProcessorTime();
  const Clock::time_point start = Clock::now();
  RunMessageLoop(kMeasureMs);
  return 100 * ((ProcessorTime() - used) / (Clock::now() - start));
}

PROCESS_MEMORY_COUNTERS ReadMemory() {
  PROCESS_MEMORY_COUNTERS memory{};
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
  return memory;
}

double Growth(SIZE_T before, SIZE_T after) {
  return static_cast<double>(after) - static_cast<double>(before);
}

double TimeCall(const std::function<void()>& call) {
  const Clock::time_point start = Clock::now();
  call();
  return Milliseconds{Clock::now() - start}.count();
}

double TimeDestroy(sim::HostWindow& host) {
  return TimeCall([&] { host.DestroyTab(); });
}

bool WaitUntil(const std::function<bool()>& condition) {
  return sim::PageDriver::WaitUntil(condition);
}

// A retry that fails offers the forum.
bool OpenForum(const sim::PanelDriver& panel) {
  if (!WaitUntil([&] { return panel.IsOffLine(); })) return false;
  panel.Click(sim::layout::kRefreshLink);
  return WaitUntil([&] {
    panel.Click(sim::layout::kForumLink);
    return std::ranges::any_of(test::TakeReports(), [](const std::string& report) {
      return report.starts_with("pelmora_createprocess_by_svc");
    });
  });
}

}  // namespace

std::optional<HostCosts> MeasureHostCosts() {
  HostCosts costs;
  sim::HostWindow host;
  host.Show();
  RunMessageLoop(kSettleMs);
  const PROCESS_MEMORY_COUNTERS before = ReadMemory();
  if (!host.LoadTab()) return std::nullopt;

  const Clock::time_point start = Clock::now();
  if (!host.CreateTab()) return std::nullopt;
  costs.create_ms = Milliseconds{Clock::now() - start}.count();

  host.Show();
  const sim::PanelDriver panel{host.tab_window()};
  if (!sim::PageDriver::WaitUntil([&] { return panel.IsListShown(); })) return std::nullopt;
  costs.shown_percent = MeasurePercentOfCore();

  const PROCESS_MEMORY_COUNTERS after = ReadMemory();
  costs.working_set_bytes = Growth(before.WorkingSetSize, after.WorkingSetSize);
  costs.private_bytes = Growth(before.PagefileUsage, after.PagefileUsage);

  host.Hide();
  costs.hidden_percent = MeasurePercentOfCore();
  costs.destroy_ms = TimeDestroy(host);
  return costs;
}

std::optional<double> MeasureDestroy() {
  sim::HostWindow host;
  if (!host.Open() || !sim::PageDriver::WaitUntil([&] { return host.IsTabReady(); })) {
    return std::nullopt;
  }
  RunMessageLoop(kSettleMs);
  host.Hide();
  return TimeDestroy(host);
}

std::optional<double> MeasurePanelRelease(const wchar_t* library) {
  sim::HostWindow host;
  if (!host.Open() || !WaitUntil([&] { return host.IsTabReady(); })) return std::nullopt;
  if (!OpenForum(sim::PanelDriver{host.tab_window()}) || !WaitUntil(sim::IsWatchingProcesses)) {
    return std::nullopt;
  }
  host.Hide();
  host.tab()->Destroy();
  SetEnvironmentVariableW(sim::kHangVariable, library);
  return TimeCall([&] { host.ReleaseTab(); });
}

std::optional<double> MeasureEngineRelease(const wchar_t* library) {
  const UniqueModule module{LoadLibraryW(L"flowpane.dll")};
  const auto get = GetExport<GetNetOptimizeFunction>(module.get(), "GetYNetOptimize");
  INetOptimize* engine = get ? get() : nullptr;
  if (!engine) return std::nullopt;
  engine->Start();
  if (!WaitUntil([&] { return engine->Refresh() && sim::IsWatchingProcesses(); })) {
    return std::nullopt;
  }
  engine->Stop();
  SetEnvironmentVariableW(sim::kHangVariable, library);
  return TimeCall([&] { engine->Release(); });
}
