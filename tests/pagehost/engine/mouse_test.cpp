#include "tests/pagehost/test_page.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A group that holds the squares "a" and "b", side by side.
class Mouse : public testing::Test {
 protected:
  void SetUp() override {
    page.Open();
    ASSERT_THAT(page.Run(R"(
        Build(["g", {id = "group"}, ["rect", {id = "a", width = 20, height = 20}],
                                    ["rect", {id = "b", x = 20, width = 20, height = 20}]])
        function Log(event, ...) {
          foreach (id in vargv) {
            (id == "doc" ? svgDoc() : $(id)).bind(event, @(e, text) print(text), false, event + " " + id)
          }
        })"),
                IsEmpty());
  }

  test::TestPage page;
};

TEST_F(Mouse, CapturesThenBubblesAndClicksWherePressAndReleaseMeet) {
  page.Run(R"(Log("click", "doc", "group", "a", "b")
              $("group").bind("click", @(e, p) print(e.clientX() + "," + e.clientY()), true))");
  EXPECT_THAT(page.Click(5, 7), ElementsAre("5,7", "click a", "click group", "click doc"));
  page.Mouse(WM_LBUTTONDOWN, 5, 5);
  EXPECT_THAT(page.Mouse(WM_LBUTTONUP, 25, 5), ElementsAre("25,5", "click group", "click doc"));
  EXPECT_THAT(page.Mouse(WM_LBUTTONUP, 25, 5), IsEmpty());
  page.Run(R"($("group").unbind("click"))");
  EXPECT_THAT(page.Click(5, 7), ElementsAre("click a", "click doc"));
}

// Each listener gets the event and its parameter; one that cannot take both fails, as in Squirrel.
TEST_F(Mouse, HandsEveryListenerTheEventAndItsParameter) {
  page.Run(R"($("a").bind("click", @(e, p) print(e.clientX() + " " + p), false, "p")
              $("a").bind("click", @(e) print("never"))
              $("a").bind("click", @(...) print(vargv.len() + " " + (vargv[1] == null))))");
  EXPECT_THAT(page.Click(5, 7),
              ElementsAre("5 p", "", "script error: wrong number of parameters", "2 true"));
}

TEST_F(Mouse, TellsEachElementWhenItIsEnteredAndLeft) {
  page.Run(R"(Log("mouseover", "group", "a", "b"); Log("mouseout", "group", "a", "b"))");
  EXPECT_THAT(page.Mouse(WM_MOUSEMOVE, 5, 5), ElementsAre("mouseover group", "mouseover a"));
  EXPECT_THAT(page.Mouse(WM_MOUSEMOVE, 6, 5), IsEmpty());
  EXPECT_THAT(page.Mouse(WM_MOUSEMOVE, 25, 5), ElementsAre("mouseout a", "mouseover b"));
  EXPECT_THAT(page.Mouse(WM_MOUSELEAVE, 0, 0), ElementsAre("mouseout b", "mouseout group"));
}

TEST_F(Mouse, HoldsTheMouseUntilTheButtonIsReleasedOrTheCaptureLost) {
  page.Run(R"(Log("mouseup", "doc"); svgDoc().bind("mousemove", @(e, p) print(e.clientX())))");
  page.Mouse(WM_LBUTTONDOWN, 5, 5);
  EXPECT_EQ(GetCapture(), page.window());
  EXPECT_THAT(page.Mouse(WM_MOUSEMOVE, -30, 5), ElementsAre("-30"));
  EXPECT_THAT(page.Mouse(WM_LBUTTONUP, -30, 5), ElementsAre("mouseup doc"));
  EXPECT_EQ(GetCapture(), nullptr);

  page.Mouse(WM_LBUTTONDOWN, 5, 5);
  SetCapture(page.parent());
  EXPECT_THAT(page.TakeOutput(), ElementsAre("mouseup doc"));
}

TEST_F(Mouse, IsStoppedOnlyByWhatTakesIt) {
  page.Run(R"(Log("click", "a")
              Build(["clipPath", {id = "corner"}, ["path", {d = "M0,0 H9 L0,9"}]]))");
  const struct {
    const char* cover;
    const char* parent;
    bool stops;
  } cases[] = {
      {R"(["rect", {}])", "svgRoot()", false},
      {R"(["rect", {"pointer-events": "all", fill = "none"}])", "svgRoot()", true},
      {R"(["rect", {}])", "heard", true},
      {R"(["rect", {"pointer-events": "none"}])", "heard", false},
      {R"(["rect", {visibility = "hidden"}])", "heard", false},
      {R"x(["rect", {"clip-path": "url(#corner)"}])x", "heard", false},
      {R"(["text", {y = 16}, "MMM"])", "heard", false},
      {R"(["text", {y = 16, "pointer-events": "all"}, "MMM"])", "heard", true},
  };
  for (const auto& [cover, parent, stops] : cases) {
    EXPECT_THAT(page.Run(std::string{R"(
        if ($("cover")) $("cover").remove()
        local heard = $$("g")
        heard.bind("mousemove", @(...) null)
        heard.appendTo(svgRoot())
        local node = )"} +
                         cover +
                         R"(
        node[1].id <- "cover"; node[1].width <- 20; node[1].height <- 20
        parseJsonAndCall([node], )" +
                         parent + ")"),
                IsEmpty());
    EXPECT_EQ(page.Click(7, 7).empty(), stops) << cover << " in " << parent;
  }
}

TEST_F(Mouse, LetsAListenerRemoveItsOwnElement) {
  page.Run(R"($("a").bind("mousedown", function(...) { $("group").remove(); collectgarbage() })
              Log("mousedown", "a", "group", "doc"); Log("click", "a"); Log("mouseout", "a"))");
  EXPECT_THAT(page.Click(5, 5), ElementsAre("mousedown doc"));
  EXPECT_THAT(page.Run(R"(print($("a") == null))"), ElementsAre("true"));
}

}  // namespace
