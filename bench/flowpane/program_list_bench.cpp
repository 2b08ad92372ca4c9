#include <benchmark/benchmark.h>

#include "common/text.h"
#include "common/win/com_ptr.h"
#include "flowpane/tab/net_optimize_tab.h"
#include "netengine/net_soft.h"
#include "pagehost/lm_api.h"
#include "simulator/host_window/host_window.h"
#include "tests/support/fake_process_list.h"
#include "tests/support/waiting.h"

namespace {

constexpr int kProcessesPerProgram = 4;
constexpr int kFirstProgramId = 60200000;

// Every other name is too long for its row.
void AddPrograms(test::FakeProcessList& list, int count) {
  for (int i = 0; i < count * kProcessesPerProgram; ++i) {
    const int program = i / kProcessesPerProgram;
    const wchar_t* name = program % 2 ? L"Program %d" : L"Program %d, in its professional edition";
    list.processes.push_back({list.kUnusedPids + i,
                              Format(L"C:\\Program Files\\Maker %d\\Program.exe", program),
                              kFirstProgramId + program, Format(name, program)});
  }
}

RunningEngine StartListedEngine(INetworkEngine::ICallback* callback, const YEvent&) {
  RunningEngine engine{new YNetSoft{{.process_list = test::FakeProcessList::GetInterface}},
                       callback};
  while (!engine->IsRefreshIdle()) Sleep(1);
  return engine;
}

// The real engine's snapshot, sorted, fitted and handed to the real script machine.
void RefreshList(benchmark::State& state) {
  test::FakeProcessList list;
  AddPrograms(list, state.range(0));
  sim::HostWindow host;
  host.Show();
  LoadLmGui();
  const ComPtr<YNetOptimizeTab> panel{YNetOptimizeTab::New(StartListedEngine)};
  const RECT bounds{0, 0, host.kTabSize.cx, host.kTabSize.cy};
  panel->Create(&host, host.window(), &bounds);
  panel->Activate(true);
  if (!test::WaitUntil([&] { return panel->GetText() == L"listed"; })) {
    state.SkipWithError("the list stayed empty");
  }

  for (auto _ : state) SendMessageW(panel->window(), WM_TIMER, YNetOptimizeTab::kListTimer, 0);
  panel->Destroy();
}
BENCHMARK(RefreshList)->Arg(50)->Arg(200)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
