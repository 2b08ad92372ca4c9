#include "pagehost/script_errors.h"

#include "pagehost/script_calls.h"
#include "tests/pagehost/test_page.h"

namespace {

using test::Lines;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(ScriptErrors, AreReportedAndThePageLivesOn) {
  test::TestPage page;
  page.AddScript(L"test:///the_main_page.svg", R"(
      loadScriptResourceAndParseJson(["test:///broken_module.svg", "res:///No.svg.SVG"], [], null)
      function Inner() { throw "thrown" }
      function Outer() { Inner(); return 1 }
      function Fine() { print("fine") })");
  page.AddScript(L"test:///broken_module.svg", "\nlocal = 1");
  page.Open(L"test:///the_main_page.svg");
  EXPECT_THAT(page.TakeOutput(),
              ElementsAre("2 en_module.svg expected 'IDENTIFIER'", "1 ///broken_module.svg",
                          "//the_main_page res:///no"));

  SqCallRootFunction(page.vm(), L"Outer");
  SqCallRootFunction(page.vm(), L"Inner");
  SqCallRootFunction(page.vm(), L"Fine");
  EXPECT_THAT(page.TakeOutput(),
              ElementsAre("1 Inner 3 Outer 4 ///the_main_page.svg", "script error: thrown",
                          "2 Inner 3  0 ///the_main_page.svg", "script error: thrown", "fine"));
}

TEST(ScriptErrors, AreCutNarrowedAndOtherwiseIgnored) {
  test::DebugOutput output;
  const auto report = [&](const wchar_t* kind, const wchar_t* message) {
    OnLmScriptError(nullptr, kind, {.text = nullptr}, {.number = 5}, {}, {.text = message});
    return output.Take();
  };
  EXPECT_EQ(report(L"a *compiler error*!", L"\x4E41"), Lines{"5  A"});
  EXPECT_EQ(report(kLmCompilerError, std::wstring(2000, L'x').c_str()).at(0).size(), 999u);
  EXPECT_EQ(report(kLmScriptError, nullptr), Lines{""});
  EXPECT_THAT(report(L"compiler error", L""), IsEmpty());
  EXPECT_THAT(report(nullptr, L""), IsEmpty());
}

}  // namespace
