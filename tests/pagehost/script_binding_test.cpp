#include "pagehost/script_binding.h"

#include <memory>
#include <stdexcept>

#include "pagehost/script_calls.h"
#include "tests/pagehost/test_page.h"
#include "tests/support/waiting.h"

namespace {

using test::Lines;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// A base in front, so that the window's address is not the object's.
struct Front {
  virtual ~Front() = default;
  int padding[8] = {};
};

struct Panel : Front, test::TestPage {
  Panel() {
    on_script_init = [](HSQUIRRELVM vm) {
      const SqObject script_class = RegisterNPWndClass(vm, L"NPWnd");
      SqRegisterConstructor(script_class, vm, SqConstructHostInstance);
      SqBindVoidMethod(script_class, L"Act", &Panel::Act);
      SqBindIntMethod(script_class, L"Bandwidth", &Panel::Bandwidth);
      SqBindBoolMethod(script_class, L"IsWindow", &Panel::IsWindow);
      SqBindRawMethod(script_class, L"Echo", &Panel::Echo);
      SqBindCppSetNetMode(script_class, &Panel::SetMode);
      SqBindCppIsSoftCanClose(script_class, &Panel::IsOdd);
      SqBindCppSetBandwidth(script_class, &Panel::SetBandwidth);
      SqBindCppGetSoftLimitSpeed(script_class, &Panel::Negate);
      SqBindCppGetSoftName(script_class, &Panel::Name);
    };
  }

  void Act() const { std::function{action}(); }
  int Bandwidth() const { return bandwidth; }
  void SetMode(const wchar_t* name) { mode = name; }
  bool IsOdd(int number) const { return number % 2 != 0; }
  int Negate(int number) const { return -number; }
  std::wstring Name(int id) const { return mode + std::to_wstring(id); }

  void SetBandwidth(int value) {
    bandwidth = value;
    SqCallRootFunctionInt(vm(), L"OnCounted", value * 3);
  }

  SQInteger Echo(HSQUIRRELVM vm) {
    const SqArguments arguments{vm};
    SqPushArray(vm);
    SqPushTable(vm);
    SqSetSlot(vm, L"number", arguments.Int(0));
    SqSetSlot(vm, L"flag", arguments.Bool(1));
    SqSetSlot(vm, L"text", arguments.String(2));
    SqAppendToArray(vm);
    return kSqOneValue;
  }

  std::function<void()> action;
  int bandwidth = 0;
  std::wstring mode;
};

TEST(RealPage, LoadsFromResourcesDrawsTakesAClickAndIsCalledBack) {
  Panel panel;
  panel.Open(L"res:///counter.svg");
  EXPECT_EQ(panel.PixelAt(30, 20), 0xFF0000u);
  EXPECT_EQ(panel.PixelAt(90, 20), 0xFFFFFFu);
  EXPECT_THAT(panel.Click(30, 20), IsEmpty());
  EXPECT_EQ(panel.bandwidth, 30);
  EXPECT_EQ(panel.PixelAt(90, 20), 0x00FF00u);
}

TEST(Binding, ConvertsArgumentsAndResults) {
  Panel panel;
  panel.Open();
  panel.action = [] { throw std::runtime_error{"lost"}; };
  EXPECT_THAT(panel.Run(R"(
      NPWnd().CppSetNetMode("游戏")
      NPWnd().CppSetBandwidth(12, "ignored")
      local window = NPWnd()
      foreach (value in [window.Bandwidth(), window.IsWindow(), window.CppIsSoftCanClose(2),
                         window.CppGetSoftLimitSpeed(4), window.CppGetSoftName(5),
                         window.Act() == null]) print(value)
      foreach (echo in [window.Echo(3.9, true, "x"), window.Echo("3", 1, 2), window.Echo()]) {
        print(echo[0].number + " " + echo[0].flag + " " + echo[0].text)
      })"),
              ElementsAre("12", "true", "false", "-4", "游戏5", "true", "3 true x", "0 false ",
                          "0 false "));
}

TEST(Binding, RefusesWrongInstancesAndArguments) {
  Panel panel;
  panel.Open();
  const std::pair<std::string, const char*> cases[] = {
      {"NPWnd.CppSetBandwidth(1)", "Invalid Instance Type"},
      {"NPWnd.instance().CppSetBandwidth(1)", "Invalid Instance Type"},
      {"NPWnd.CppSetBandwidth.call(svgRoot(), 1)", "Invalid Instance Type"},
      {"NPWnd().CppSetBandwidth()", "Incorrect function argument"},
      {"NPWnd().CppSetBandwidth(1.0)", "Incorrect function argument"},
      {"NPWnd().CppSetBandwidth(true)", "Incorrect function argument"},
      {"NPWnd().CppGetSoftName(\"x\")", "Incorrect function argument"},
      {"NPWnd().CppSetNetMode(1)", "Incorrect function argument"},
  };
  for (const auto& [call, error] : cases) {
    EXPECT_THAT(panel.Run(call), Contains(std::string{"script error: "} + error)) << call;
    EXPECT_EQ(LmApi().sq_gettop(panel.vm()), 0);
  }
  EXPECT_EQ(panel.bandwidth, 0);
}

TEST(Binding, SurvivesAScriptThatHasItsOwnWindowDeleted) {
  const char* const starts[] = {
      "Close()",
      "setInterval(Close, 1)",
      R"(svgDoc().bind("mousedown", @(...) Close(), false, null)
         svgDoc().bind("mousedown", @(...) print("too late"), false, null)
         PostMessage(0x201, 0, 0))",
  };
  for (const char* start : starts) {
    auto panel = std::make_unique<Panel>();
    panel->Open();
    panel->Run(std::string{R"(
        function Close() {
          local window = NPWnd()
          window.Act()
          SetWindowText("gone")
          Build(["text", {}, "still running"])
          setTimeout(@() print("too late"), 1)
          try { window.Bandwidth() } catch (error) { print(error) }
        }
        function Start() { )"} +
               start + "}");
    std::optional<test::DebugOutput> output;
    panel->action = [&] {
      panel.reset();
      output.emplace();
    };
    SqCallRootFunction(panel->vm(), L"Start");
    ASSERT_TRUE(test::WaitUntil([&] { return !panel; }));
    test::PumpFor(40);
    EXPECT_THAT(output->Take(), ElementsAre("Invalid Instance Type")) << start;
  }
}

TEST(ScriptCalls, PassTheirArgumentsAndMostWaitForThePage) {
  Panel panel;
  const auto call_all = [&] {
    const HSQUIRRELVM vm = panel.vm();
    const SQInteger top = LmApi().sq_gettop(vm);
    SqCallRootFunction(vm, L"Any");
    SqCallRootFunction(vm, L"Undefined");
    SqCallRootFunctionInt(vm, L"Any", -7);
    SqCallRootFunctionBool(vm, L"Any", true);
    SqCallRootFunctionIntInt(vm, L"Any", 2, 3);
    SqCallSoftItemFunction(vm, L"Any", 4, 5);
    SqCallRemoveSoftItem(vm, 6);
    SqCallUpdateSoftTotalSpeed(vm, 7, 8, 9);
    SqCallSetLimitButton(vm, 10, L"已解除");
    SqCallSetNetMode(vm, L"game");
    SqCallSetNormalTipVisible(vm, 11, true);
    SqCallInsertItem(vm, 12, L"name", true, false, 4, 13, 14, 15);
    EXPECT_EQ(LmApi().sq_gettop(vm), top);
  };
  panel.action = call_all;
  panel.AddScript(L"calls.svg", R"(
      foreach (each in ["Any", "sqsu_RemoveSoftItem", "sqsu_UpdateSoftTotalSpeed", "sqsu_InsertItem",
                        "sqsu_SetLimitButton", "Cpp2SqSetNetMode", "sqsu_SetNormalTipVisible"]) {
        local name = each
        getroottable()[name] <- function(...) {
          local line = name
          foreach (argument in vargv) line += " " + argument
          print(line)
        }
      }
      function SvgInit() { NPWnd().Act() })");
  panel.Open(L"calls.svg");
  EXPECT_THAT(panel.TakeOutput(), ElementsAre("Any 2 3", "sqsu_SetNormalTipVisible 11 true"));
  call_all();
  EXPECT_EQ(
      panel.TakeOutput(),
      (Lines{"Any", "Any -7", "Any true", "Any 2 3", "Any 1 4 5", "sqsu_RemoveSoftItem 1 6 false",
             "sqsu_UpdateSoftTotalSpeed 1 7 8 9", "sqsu_SetLimitButton 1 10 已解除",
             "Cpp2SqSetNetMode game", "sqsu_SetNormalTipVisible 11 true",
             "sqsu_InsertItem 12 name true false 4 13 14 15"}));
}

}  // namespace
