#include <algorithm>
#include <iterator>
#include <string_view>

#include "simulator/lmgui2/readings.h"
#include "tests/pagehost/test_page.h"

namespace {

using test::Lines;
using testing::ElementsAre;
using testing::IsEmpty;

// A group that holds the squares "a" and "b", side by side, on an engine that takes the ways that
// the parameter names where its promises leave two open.
class Mouse : public testing::TestWithParam<const wchar_t*> {
 protected:
  void SetUp() override {
    page.reading = GetParam();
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

TEST_P(Mouse, CapturesThenBubblesAndClicksWherePressAndReleaseMeet) {
  page.Run(R"(Log("click", "doc", "group", "a", "b")
              $("group").bind("click", @(e, p) print(e.clientX() + "," + e.clientY()), true,
                              null))");
  EXPECT_THAT(page.Click(5, 7), ElementsAre("5,7", "click a", "click group", "click doc"));
  page.Mouse(WM_LBUTTONDOWN, 5, 5);
  EXPECT_THAT(page.Mouse(WM_LBUTTONUP, 25, 5), ElementsAre("25,5", "click group", "click doc"));
  EXPECT_THAT(page.Mouse(WM_LBUTTONUP, 25, 5), IsEmpty());
  page.Run(R"($("group").unbind("click"))");
  EXPECT_THAT(page.Click(5, 7), ElementsAre("click a", "click doc"));
}

// Each listener gets the event and its parameter; one that cannot take both fails, as in Squirrel.
TEST_P(Mouse, HandsEveryListenerTheEventAndItsParameter) {
  page.Run(R"($("a").bind("click", @(e, p) print(e.clientX() + " " + p), false, "p")
              $("a").bind("click", @(e) print("never"), false, null)
              $("a").bind("click", @(...) print(vargv.len() + " " + (vargv[1] == null)), false,
                          null))");
  EXPECT_THAT(page.Click(5, 7),
              ElementsAre("5 p", "", "script error: wrong number of parameters", "2 true"));
}

// As in the DOM, each bubbles from the element left or entered, so the group hears a pair where
// the pointer passes from one square to the other, in the order that the engine is set to.
TEST_P(Mouse, TellsTheElementEnteredAndTheOneLeftAndThoseAroundThem) {
  page.Run(R"(Log("mouseover", "group", "a", "b"); Log("mouseout", "group", "a", "b"))");
  EXPECT_THAT(page.Mouse(WM_MOUSEMOVE, 5, 5), ElementsAre("mouseover a", "mouseover group"));
  EXPECT_THAT(page.Mouse(WM_MOUSEMOVE, 6, 5), IsEmpty());
  const Lines out{"mouseout a", "mouseout group"}, over{"mouseover b", "mouseover group"};
  const bool over_first = GetParam() == std::wstring_view{sim::kOverBeforeOut};
  Lines passing = over_first ? over : out;
  std::ranges::copy(over_first ? out : over, std::back_inserter(passing));
  EXPECT_EQ(page.Mouse(WM_MOUSEMOVE, 25, 5), passing);
  EXPECT_THAT(page.Mouse(WM_MOUSELEAVE, 0, 0), ElementsAre("mouseout b", "mouseout group"));
}

// Unbinding may take every listener of the event, or, when the engine is set to, one function's.
TEST_P(Mouse, UnbindsTheWholeEventOrOneFunction) {
  page.Run(R"(local gone = @(e, p) print("gone")
              $("a").bind("click", gone, false, null)
              $("a").bind("click", @(e, p) print("kept"), false, null)
              $("a").unbind("click", gone))");
  const bool one_function = GetParam() == std::wstring_view{sim::kUnbindOneFunction};
  EXPECT_EQ(page.Click(5, 5), one_function ? Lines{"kept"} : Lines{});
}

TEST_P(Mouse, HoldsTheMouseUntilTheButtonIsReleasedOrTheCaptureLost) {
  page.Run(R"(Log("mouseup", "doc")
              svgDoc().bind("mousemove", @(e, p) print(e.clientX()), false, null))");
  page.Mouse(WM_LBUTTONDOWN, 5, 5);
  EXPECT_EQ(GetCapture(), page.window());
  EXPECT_THAT(page.Mouse(WM_MOUSEMOVE, -30, 5), ElementsAre("-30"));
  EXPECT_THAT(page.Mouse(WM_LBUTTONUP, -30, 5), ElementsAre("mouseup doc"));
  EXPECT_EQ(GetCapture(), nullptr);

  page.Mouse(WM_LBUTTONDOWN, 5, 5);
  SetCapture(page.parent());
  EXPECT_THAT(page.TakeOutput(), ElementsAre("mouseup doc"));
}

TEST_P(Mouse, IsStoppedOnlyByWhatTakesIt) {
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
        heard.bind("mousemove", @(...) null, false, null)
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

TEST_P(Mouse, LetsAListenerRemoveItsOwnElement) {
  page.Run(R"($("a").bind("mousedown", function(...) { $("group").remove(); collectgarbage() },
                          false, null)
              Log("mousedown", "a", "group", "doc"); Log("click", "a"); Log("mouseout", "a"))");
  EXPECT_THAT(page.Click(5, 5), ElementsAre("mousedown doc"));
  EXPECT_THAT(page.Run(R"(print($("a") == null))"), ElementsAre("true"));
}

INSTANTIATE_TEST_SUITE_P(Readings, Mouse, testing::ValuesIn(test::kEngineReadings),
                         test::NameOfReading);

}  // namespace
