#include <string_view>

#include <benchmark/benchmark.h>

#include "common/win/handles.h"
#include "pagehost/lm_api.h"
#include "pagehost/lm_win.h"
#include "pagehost/script_calls.h"
#include "tests/support/resource_counts.h"
#include "tests/support/waiting.h"

namespace {

constexpr std::string_view kScript = R"(
    total <- 0
    function Add(number) { total += number }

    function BuildRows() {
      local list = $$("g")
      list.attr("id", "list")
      list.appendTo(svgRoot())
      for (local i = 0; i < 50; ++i) {
        parseJsonAndCall([["g", {id = "row" + total++, "translate-y": 56 * i},
                            ["rect", {width = 310, height = 55, fill = "#f6f9fc"}],
                            ["text", {x = 52, y = 28}, "Program " + i]]], list)
      }
      list.bind("click", @(...) list, false, null)
    }
    function EmptyRows() { $("list").remove() })";

class BenchPage : public YLmWin {
 public:
  BenchPage() {
    LoadLmGui();
    Create(nullptr, WS_POPUP, 0, {0, 0, 310, 465}, 0, 0);
    LoadPage(L"test:///bench.svg");  // A test's address, which may remove elements.
    Show(true);
    test::PumpMessages();
  }

 private:
  int OnResourceRequest(const wchar_t* /*url*/, ILmResourceSink* sink) override {
    sink->Write(kScript.data(), kScript.size());
    return kLmServed;
  }
};

void WrappedCall(benchmark::State& state) {
  const BenchPage page;
  if (!page.page_ready()) return state.SkipWithError("no page");
  for (auto _ : state) SqCallRootFunctionInt(page.vm(), L"Add", 1);
}
BENCHMARK(WrappedCall);

void DirectCall(benchmark::State& state) {
  const BenchPage page;
  if (!page.page_ready()) return state.SkipWithError("no page");
  const HSQUIRRELVM vm = page.vm();
  const HMODULE engine = LmApi().library.module();
  const auto gettop = GetExport<SQInteger (*)(HSQUIRRELVM)>(engine, "sq_gettop");
  const auto settop = GetExport<void (*)(HSQUIRRELVM, SQInteger)>(engine, "sq_settop");
  const auto pushroot = GetExport<void (*)(HSQUIRRELVM)>(engine, "sq_pushroottable");
  const auto pushstring =
      GetExport<void (*)(HSQUIRRELVM, const wchar_t*, SQInteger)>(engine, "sq_pushstring");
  const auto pushinteger = GetExport<void (*)(HSQUIRRELVM, SQInteger)>(engine, "sq_pushinteger");
  const auto get = GetExport<SQRESULT (*)(HSQUIRRELVM, SQInteger)>(engine, "sq_get");
  const auto call =
      GetExport<SQRESULT (*)(HSQUIRRELVM, SQInteger, SQBool, SQBool)>(engine, "sq_call");
  for (auto _ : state) {
    const SQInteger top = gettop(vm);
    pushroot(vm);
    pushstring(vm, L"Add", -1);
    get(vm, -2);
    pushroot(vm);
    pushinteger(vm, 1);
    call(vm, 2, false, true);
    settop(vm, top);
  }
}
BENCHMARK(DirectCall);

void BuildAndEmpty(benchmark::State& state) {
  const BenchPage page;
  if (!page.page_ready()) return state.SkipWithError("no page");
  const auto round = [&] {
    for (const wchar_t* step : {L"BuildRows", L"EmptyRows"}) {
      SqCallRootFunction(page.vm(), step);
      test::PumpMessages();
    }
  };
  for (int warm_up = 0; warm_up < 10; ++warm_up) round();
  const auto before = static_cast<double>(test::CountHeapBytes());
  for (auto _ : state) round();
  state.counters["growth_kb"] = (static_cast<double>(test::CountHeapBytes()) - before) / 1024;
}
BENCHMARK(BuildAndEmpty)->Iterations(1000);

}  // namespace

BENCHMARK_MAIN();
