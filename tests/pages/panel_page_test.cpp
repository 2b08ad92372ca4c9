#include <string>

#include "simulator/panel_driver/panel_layout.h"
#include "tests/pages/page_test.h"

namespace {

namespace layout = sim::layout;
using testing::HasSubstr;

class PanelPageTest : public test::PageTest {
 protected:
  void SetUp() override { OpenPanel(); }
};

TEST_F(PanelPageTest, TheLoadingAnimationLoopsUntilItIsRemoved) {
  // The strip moves 120 pixels every 40 ms: after 19 steps it is at -2280, and the 20th takes it
  // back to 0.
  const auto strip_x = [&] { return Eval(R"(FindImage("loading", "loading").val("x"))"); };
  EXPECT_EQ(Texts("main_body"), "正在计算各软件网速情况...");
  // Centred under the sprite, and not on x -35, from where it would leave the page.
  EXPECT_EQ(Eval(R"(NumberOf($("loading_text"), "x") + TextWidth($("loading_text")) / 2.0)"), "60");
  Advance(19 * 40);
  EXPECT_EQ(strip_x(), "-2280");
  Advance(40);
  EXPECT_EQ(strip_x(), "0");

  Do("sqsu_RemoveNettabListLoading()");
  EXPECT_EQ(Texts("main_body"), "");
  EXPECT_EQ(Eval("timers.len()"), "0");
}

TEST_F(PanelPageTest, TheOffLineOverlayAsksOnceAndShowsTheAnswer) {
  EXPECT_EQ(Texts("netOffDlg"), "");
  Do("sqsu_RemoveNettabListLoading(); Cpp2SqSetNetOff()");
  EXPECT_THAT(Texts("netOffDlg"), HasSubstr("3. 重启路由器"));
  EXPECT_EQ(Texts("gRefresh"), "");

  Click(layout::TabButton(layout::Tab::kGame));  // Covered.
  Click(layout::kRefreshLink);
  // The second click falls while the first request is still running and must not send another.
  Click(layout::kRefreshLink);
  EXPECT_EQ(TakeCalls(), "CppNetRefresh()");
  EXPECT_EQ(Texts("gRefresh"), "刷新中···");
  Advance(2 * 40);
  // Two steps of 40 ms turn the spinner by 60 degrees each.
  EXPECT_EQ(Attribute("refreshSpinner", "transform"), "rotate(120,125.000000,12.000000)");

  // 0 means that the refresh failed. The overlay stays and the link works again, as the clicks
  // below show; 1 closes the overlay.
  Do("Cpp2SqSetNetRefreshResult(0)");
  EXPECT_EQ(Texts("gRefresh"), "刷新失败，请到|论坛|求助");
  EXPECT_EQ(Eval("timers.len()"), "0");
  Click(layout::kForumLink);
  Click(layout::kRefreshLink);
  EXPECT_EQ(TakeCalls(), "CppOpenPelmoraBBS() CppNetRefresh()");

  Do("Cpp2SqSetNetRefreshResult(1)");
  EXPECT_EQ(Texts("netOffDlg"), "");
  EXPECT_EQ(Eval("timers.len()"), "0");

  Do("Cpp2SqSetNetRefreshResult(0)");  // Nobody asked.
  EXPECT_THAT(Texts("netOffDlg"), HasSubstr("3. 重启路由器"));
  EXPECT_EQ(Texts("gRefresh"), "");
}

TEST_F(PanelPageTest, TemplateRenderBuildsEveryKindOfNodeAndThenMakesItsCalls) {
  // Functions, objects with lmcall and widgets run in their place among the children and get the
  // parent node. The "lm-call" functions wait until the tree is built and then run from the
  // outside in, which is why "second:inner" comes last although that text is the first child. Null
  // entries are skipped, and "Kit.Box" is looked up through the function Kit.
  Do(R"(
      ::notes <- [];
      local Note = @(what) function(...) { ::notes.append(what + ":" + vargv.top().val("id")); };
      class Caller { lmcall = null; }
      local caller = Caller();
      caller.lmcall = Note("instance");
      class Box { constructor(parent, attributes, extra) { Note(attributes.n)(parent); } }
      ::Kit <- @() {Box = ::Box};
      TemplateRender([
        ["g", {id = "outer", "lm-call": Note("first")},
          ["text", {id = "inner", "lm-call": Note("second")}, "a", null, "b"],
          Note("function"), caller, ["Kit.Box", {n = "widget"}],
        ],
        null,
      ], svgRoot());)");
  EXPECT_EQ(Texts("outer"), "ab");
  EXPECT_EQ(Eval(R"(Join(::notes, " "))"),
            "function:outer instance:outer widget:outer first:outer second:inner");
}

// An engine may answer a number, its text, or null or "" for what was never given; and it may
// measure texts in fractions of a pixel.
TEST_F(PanelPageTest, ReadsNumbersAndSizesHoweverTheEngineGivesThem) {
  const std::pair<const char*, const char*> kAnswers[] = {
      {"null", "0"}, {R"("")", "0"}, {R"("12")", "12"}, {R"("-0.5")", "-0.5"},
      {"12", "12"},  {"0.5", "0.5"}, {"12.0", "12"}};
  for (const auto& [answer, number] : kAnswers) {
    // A table whose val answers the given value takes the place of an element, so each kind of
    // answer can be tried whatever the engine itself would give.
    EXPECT_EQ(Eval(std::string{"NumberOf({val = @(name) "} + answer + R"(}, "x"))"), number)
        << answer;
  }
  EXPECT_EQ(Eval(R"(TextWidth({realTextSize = @() {width = 43.6, height = 16}}))"), "44");
}

}  // namespace
