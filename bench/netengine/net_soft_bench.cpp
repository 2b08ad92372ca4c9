#include <vector>

#include <benchmark/benchmark.h>

#include "common/text.h"
#include "netengine/net_soft.h"
#include "simulator/catalog/catalog.h"
#include "simulator/harness/harness.h"
#include "simulator/monitor/flow_publisher.h"
#include "tests/support/fake_process_list.h"
#include "tests/support/waiting.h"

namespace {

constexpr int kProcessesPerProgram = 4;
constexpr int kFirstProgramId = 60200000;

void StartAndList(INetworkEngine& engine) {
  engine.Start();
  engine.StopRefresh();
}

// As many of the processes have traffic as the flow section can report. The map is kept from one
// snapshot to the next, as the panel's list keeps its own.
void RefreshAndSnapshot(benchmark::State& state) {
  test::FakeProcessList list;
  std::vector<YFlowRecord> records;
  for (int i = 0; i < state.range(0); ++i) {
    const int program = i / kProcessesPerProgram;
    const uint32_t pid = list.kUnusedPids + i;
    const std::wstring path = Format(L"C:\\Program Files\\Maker %d\\bin\\Program.exe", program);
    list.processes.push_back(
        {pid, path, kFirstProgramId + program, Format(L"Program %d", program)});
    if (records.size() < kMostFlowRecords) {
      records.push_back(sim::MakeFlowRecord(pid, path, {9, 9}));
    }
  }
  sim::FlowPublisher monitor;
  monitor.Publish({.cur = {1}}, records);

  YNetSoft real{{.process_list = test::FakeProcessList::GetInterface}};
  INetworkEngine& engine = real;
  StartAndList(engine);
  YCounters totals{};
  if (!test::WaitUntil([&] { return engine.GetTotals(totals) && totals != YCounters{}; })) {
    state.SkipWithError("no sample was taken");
  }

  std::map<int, YSoftInfo> programs;
  for (auto _ : state) {
    engine.Refresh();
    engine.Snapshot(programs);
    if (std::ssize(programs) < state.range(0) / kProcessesPerProgram) {
      state.SkipWithError("programs are missing");
    }
  }
}
BENCHMARK(RefreshAndSnapshot)->Arg(200)->Arg(2000)->UseRealTime();

void SetLimitToMonitor(benchmark::State& state) {
  sim::Harness harness;
  harness.StartMonitor();
  const uint32_t pid = harness.StartProgram(L"heronget.exe");
  YNetSoft engine;
  StartAndList(engine);

  uint32_t cap = kLowestUserCap;
  for (auto _ : state) {
    if (!engine.SetLimit(sim::kDownloaderId, ++cap, kCapDownload)) {
      state.SkipWithError("the program is not listed");
      break;
    }
    while (harness.CapsOf(pid).download != cap) SwitchToThread();
  }
}
BENCHMARK(SetLimitToMonitor)->Iterations(100)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
