#include "pagehost/script_calls.h"
#include "tests/pagehost/test_page.h"
#include "tests/support/resource_counts.h"
#include "tests/support/waiting.h"

namespace {

using test::Lines;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class Scripting : public testing::Test {
 protected:
  void SetUp() override { page.Open(); }

  // All output up to the line "end".
  Lines WaitForEnd() {
    Lines lines;
    EXPECT_TRUE(test::WaitUntil([&] {
      for (std::string& line : page.TakeOutput()) lines.push_back(std::move(line));
      return std::ranges::count(lines, "end") != 0;
    }));
    return lines;
  }

  test::TestPage page;
};

TEST_F(Scripting, OffersItsServices) {
  page.resources[L"gbk.svg"] = "print(\"\xC9\xCF\xCD\xF8\")";
  const std::pair<const char*, Lines> cases[] = {
      {R"(loadScriptResourceAndParseJson(["gbk.svg"], [["g", {id = "late"}]], svgRoot())
          print(format("%s %s", "上网", svgRoot().firstChild().val("id"))))",
       {"上网", "上网 late"}},
      {"/* \" */ print(\"$\\\"$\" + @\"$\\\" + '\"'.tochar()) // '\nprint($(\"none\") == null)",
       {"$\"$$\\\"", "true"}},
      // Numbers come back as texts, and what was never given as null.
      {R"(local e = $$("rect"); e.attr(["x", 2.0, "y", "1.5"]); e.attr({mine = "v", fill = "#123"})
          foreach (name in ["x", "y", "opacity", "mine", "fill", "id"]) {
            local value = e.val(name)
            print(value == null ? "null" : typeof value + " " + value)
          }
          e.setWidget(7)
          print(e.parent() == null && e.widget() == 7))",
       {"string 2", "string 1.5", "null", "string v", "string #123", "null", "true"}},
      // Each look-up gives a handle of its own.
      {R"(local g = $$("g"); g.attr({id = "first"}); g.appendTo(svgRoot()); g.attr({id = "second"})
          print($("first") == null && $("second") != $("second"))
          print($("second").parent().parent().parent() == null && svgDoc() != svgDoc()))",
       {"true", "true"}},
      {R"(foreach (name in ["format", "floor", "sin", "cos", "PI", "abs", "split", "fabs", "strip"]) {
            print(name + (name in getroottable() ? " is there" : " is not"))
          })",
       {"format is there", "floor is there", "sin is there", "cos is there", "PI is there",
        "abs is not", "split is not", "fabs is not", "strip is not"}},
      // As in CSS, the style wins over an attribute, whichever came last.
      {R"(local t = $$("text"); t.attr({style = "font-size:20px;fill:#f00"}); t.attr({"font-size": 9})
          t.attr({fill = "#00f", mine = "a"}); print(t.val("font-size") + " " + t.val("fill"))
          t.attr({style = "fill:#0f0;mine:b"}); print(t.val("font-size") + " " + t.val("mine"))
          t.attr({style = ""}); print(t.val("fill") + " " + t.val("mine"))
          t.attr({style = "opacity:0.5"}); print(t.val("opacity"))
          t.attr({style = ""}); print(t.val("opacity") == null))",
       {"20 #f00", "9 b", "#00f a", "0.5", "true"}},
      // What the operations answer is not promised, so nothing can be chained on it.
      {R"(local e = $$("text"), g = $$("g")
          foreach (answer in [e.attr({x = 1}), e.text("t"), e.appendTo(g), e.setWidget(1),
                              e.bind("click", @(...) 0, false, null), e.unbind("click")]) {
            print(answer == null)
          })",
       {"true", "true", "true", "true", "true", "true"}},
      {"print(round(2.5)); print(round(-2.5)); print(round(2.4))", {"3", "-3", "2"}},
      // In fractions of a pixel, as an engine that lays text out finely measures it.
      {R"(local t = $$("text"); t.text("HH"); local width = t.realTextSize().width
          print(typeof width + " " + (width - width.tointeger())))",
       {"float 0.25"}},
      {R"(function Kit() { return { Part = class { constructor(parent, a, rest) { print(a.size) } } } }
          local maker = (class { name = "instance"; function lmcall(parent) { print(name) } })()
          Build(["g", {id = "outer", "lm-call": @(list, e) print(e.val("id") + list.len())},
                  ["g", {"lm-call": @(...) print("inner")}], null, @(p) print(p.val("id")), maker,
                  ["Kit.Part", {size = 5}]]))",
       {"outer", "instance", "5", "outer2", "inner"}},
  };
  for (const auto& [script, expected] : cases) EXPECT_EQ(page.Run(script), expected) << script;
}

TEST_F(Scripting, AnswersMisuseWithAScriptError) {
  const std::pair<const char*, const char*> cases[] = {
      {R"($$("circle"))", "unknown tag"},
      {R"($$("g").attr("x"))", "attr takes one table or one list"},
      {R"($$("g").attr("x", 1))", "attr takes one table or one list"},
      {R"($$("g").attr({x = 1}, {y = 1}))", "attr takes one table or one list"},
      {R"($$("g").attr(["x", 1, "y"]))", "an attribute lacks its value"},
      {R"($$("g").attr({x = []}))", "an attribute is a number or a string"},
      {R"($$("g").bind("click", 1, false, null))", "a function is expected"},
      {R"($$("g").bind("click", @(e, p) 0))", "bind takes four arguments"},
      {R"($$("g").appendTo(svgRoot().anim(true)))", "an element is expected"},
      {R"((clone svgRoot()).parent())", "an element is expected"},
      {R"(local a = $$("g"), b = $$("g"); b.appendTo(a); a.appendTo(b))",
       "an element cannot hold itself"},
      {R"(svgRoot().remove())", "the root cannot be moved or removed"},
      {R"(local node = ["g", {}]; node.append(node); Build(node))", "the tree is too deep"},
      // A call that cannot start from inside a script's call reaches no error handler by itself.
      {R"(Build(["g", {"lm-call": @() 0}]))", "wrong number of parameters"},
  };
  for (const auto& [script, error] : cases) {
    EXPECT_THAT(page.Run(script), Contains(std::string{"script error: "} + error)) << script;
  }
}

// Tests may read and trim the tree; a page, whose scripts come from elsewhere, may not.
TEST_F(Scripting, RefusesPagesWhatOnlyTestsAreOffered) {
  page.resources[L"res:///page.svg"] = R"(
      function Remove(e) { e.remove() }
      function Sibling(e) { return e.nextSibling() }
      function ReadText(e) { return e.text() })";
  page.Run(R"(loadScriptResourceAndParseJson(["res:///page.svg"], [], svgRoot())
              ::e <- $$("text"); e.text("t"); e.appendTo(svgRoot()))");
  const std::pair<const char*, const char*> cases[] = {
      {"Remove(e)", "a page cannot remove an element"},
      {"Sibling(e)", "a page cannot walk to a sibling"},
      {"ReadText(e)", "a page cannot read a text back"},
  };
  for (const auto& [script, error] : cases) {
    EXPECT_THAT(page.Run(script), Contains(std::string{"script error: "} + error)) << script;
  }
  EXPECT_THAT(page.Run(R"(print(e.text() + (e.nextSibling() == null)); e.remove())"),
              ElementsAre("ttrue"));
}

TEST_F(Scripting, RunsTimersThoughTheHostConsumesItsOwn) {
  page.on_message = [](UINT message, WPARAM, LPARAM, LRESULT&) { return message == WM_TIMER; };
  page.Run(R"(
      local ticks = 0, interval = null
      clearTimeout(setTimeout(@() print("cancelled"), 1))
      clearInterval(null)
      setTimeout(function() {
        print("once")
        interval = setInterval(function() {
          print(++ticks)
          if (ticks < 3) return
          clearInterval(interval)
          setTimeout(@() print("end"), 60)
        }, 1)
      }, 1))");
  EXPECT_THAT(WaitForEnd(), ElementsAre("once", "1", "2", "3", "end"));
}

TEST_F(Scripting, SlowsAnEndlessTimerWhileHidden) {
  page.Show(false);
  page.Run(R"(local ticks = 0
              setInterval(function() { if (++ticks == 25 || ticks >= 90) print("end") }, 1)
              function PrintTicks() { print(ticks) })");
  WaitForEnd();
  test::PumpFor(200);
  EXPECT_LT(std::stoi(page.Run("PrintTicks()").at(0)), 30);
  page.Show(true);
  WaitForEnd();  // Out of the reach of its patience at one tick a second.
}

TEST_F(Scripting, AnimatesToTheLatestTargetAndStopsWithTheElement) {
  page.Run(R"(
      local e = $$("rect"), gone = $$("rect"), slow = $$("rect")
      e.attr({x = 10})
      e.anim(true).custom({x = 99, y = 99}, 1, @() print("replaced")).start()
      gone.anim(true).custom({x = 1}, 1, @() print("removed")).start()
      gone.remove()
      slow.anim(true).custom({x = 1000}, 600000).start()
      e.anim(true).custom({x = 30, opacity = 0.5}, 100, function() {
        print(e.val("x") + " " + e.val("opacity") + " " + (e.val("y") == null))
        setTimeout(function() {
          local x = slow.val("x").tofloat()
          print(x > 0 && x < 500)
          print("end")
        }, 60)
      }).start())");
  EXPECT_THAT(WaitForEnd(), ElementsAre("30 0.5 true", "true", "end"));
}

TEST_F(Scripting, KeepsAFlatHeapOverAThousandRebuilds) {
  // Each row is caught in two circles: through its listener, and through a table of its own.
  page.Run(R"(
      function Rebuild(round) {
        if ($("list")) $("list").remove()
        local list = $$("g")
        list.attr({id = "list"})
        list.appendTo(svgRoot())
        for (local i = 0; i < 32; ++i) {
          local row = { element = $$("text") }
          row.element.attr({id = round + "_" + i, y = 900})
          row.element.text(round)
          row.self <- row
          row.element.appendTo(list)
          row.element.setWidget(row)
          row.element.bind("click", @(...) row, false, null)
        }
      })");
  const auto peak_of_thousand = [&] {
    size_t peak = 0;
    for (int round = 0; round < 1000; ++round) {
      SqCallRootFunctionInt(page.vm(), L"Rebuild", round);
      test::PumpMessages();
      if (round % 25 == 0) peak = std::max(peak, test::CountHeapBytes());
    }
    return peak;
  };
  const size_t first = peak_of_thousand();
  // A collection comes every 250 rounds, so the samples may miss its peak by a tenth.
  EXPECT_LT(peak_of_thousand(), first + first / 8);
  EXPECT_THAT(page.TakeOutput(), IsEmpty());
}

}  // namespace
