#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "pagehost/lm_api.h"
#include "pagehost/lm_win.h"
#include "pagehost/script_binding.h"
#include "pagehost/script_calls.h"
#include "tests/support/debug_output.h"
#include "tests/support/waiting.h"

namespace {

constexpr RECT kPanel{0, 0, 310, 465};
constexpr int kBandwidthKb = 2560;

// The real page, with the least of the module that its list asks for.
class ListPage : public YLmWin {
 public:
  ListPage() {
    LoadLmGui();
    Create(nullptr, WS_POPUP, 0, kPanel, 0, 0);
    LoadPage(L"res:///nettab_mainpanel.svg");
    Show(true);
    test::PumpMessages();
    SqCallRootFunction(vm(), L"sqsu_RemoveNettabListLoading");
  }
  ~ListPage() override { Destroy(); }

  // As in the module's refresh, with other speeds each time.
  void Rebuild(int count) {
    ++round_;
    SqCallRootFunctionInt(vm(), L"sqsu_EmptyList", 1);
    for (int id = 1; id <= count; ++id) {
      SqCallInsertItem(vm(), id, GetName(id).c_str(), false, id % 5 == 0, id == 1, kBandwidthKb,
                       (id * 37 + round_) % kBandwidthKb, (id + round_) % 100);
    }
    SqCallRootFunctionBool(vm(), L"sqsu_LayoutItems", false);
  }

  // A page that fails would be quick for the wrong reason.
  void Check(benchmark::State& state) {
    if (!page_ready() || !errors_.Take().empty()) state.SkipWithError("the page failed");
  }

 private:
  void OnScriptInit(HSQUIRRELVM vm) override {
    YLmWin::OnScriptInit(vm);
    const SqObject script_class = RegisterNPWndClass(vm, L"NPWnd");
    SqRegisterConstructor(script_class, vm, SqConstructHostInstance);
    SqBindRawMethod(script_class, L"SvgGetSrcPathBySoftID", &ListPage::PushIcon);
    SqBindRawMethod(script_class, L"SvgGetGetSubItemInfo", &ListPage::PushProcesses);
    SqBindCppIsSoftCanClose(script_class, &ListPage::CanClose);
    SqBindCppGetSoftLimitSpeed(script_class, &ListPage::GetCap);
    SqBindCppGetSoftName(script_class, &ListPage::GetName);
  }

  SQInteger PushIcon(HSQUIRRELVM vm) { return SqPush(vm, L"res:///nettab_defaul_icon.png"); }
  SQInteger PushProcesses(HSQUIRRELVM vm) {
    LmApi().sq_newarray(vm, 0);
    return 1;
  }
  bool CanClose(int) { return true; }
  int GetCap(int) { return 0; }
  std::wstring GetName(int id) { return L"示例程序 " + std::to_wstring(id); }

  test::DebugOutput errors_;
  int round_ = 0;
};

// A panel lives long, so its rows have been made before: the first rebuild, which makes them, is
// not timed, as with a few rebuilds of a long list it would be most of the time.
void Rebuild(benchmark::State& state) {
  ListPage page;
  page.Rebuild(static_cast<int>(state.range(0)));
  for (auto _ : state) page.Rebuild(static_cast<int>(state.range(0)));
  page.Check(state);
}
BENCHMARK(Rebuild)->Arg(50)->Arg(200)->Arg(800)->Arg(2000)->Unit(benchmark::kMillisecond);

// The panel refills its list once a second, amid the host's own work, which leaves little of it in
// the processor's caches. Rebuilt again and again, a list of 50 stays in them and one of 200 does
// not, so only cold rebuilds show how the work grows with the list.
void RebuildCold(benchmark::State& state) {
  constexpr size_t kMoreThanTheCaches = 64 << 20;
  constexpr size_t kCacheLine = 64;
  ListPage page;
  page.Rebuild(static_cast<int>(state.range(0)));
  std::vector<char> other_work(kMoreThanTheCaches);
  for (auto _ : state) {
    state.PauseTiming();
    for (size_t at = 0; at < other_work.size(); at += kCacheLine) ++other_work[at];
    state.ResumeTiming();
    page.Rebuild(static_cast<int>(state.range(0)));
  }
  benchmark::DoNotOptimize(other_work.data());
  page.Check(state);
}
BENCHMARK(RebuildCold)->Arg(50)->Arg(200)->Arg(800)->Arg(2000)->Unit(benchmark::kMillisecond);

// The engine redraws only what has changed, so the mask goes on and off: that is the whole list.
void Paint(benchmark::State& state) {
  ListPage page;
  page.Rebuild(static_cast<int>(state.range(0)));
  for (bool masked = false; auto _ : state) {
    SqCallRootFunctionBool(page.vm(), L"sqsu_ShowMaskMode", masked = !masked);
    RedrawWindow(page.window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  page.Check(state);
}
BENCHMARK(Paint)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
