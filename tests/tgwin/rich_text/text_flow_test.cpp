/*
 * Feeds texts of known widths to TgTextFlow and compares the runs it reports with expected ones.
 * Place turns each run and the corner of its box into a string such as "ab@0,1", so that a whole
 * layout is compared as one list. Lines are 1 high, which makes the second number the index of the
 * line.
 */
#include "tgwin/rich_text/text_flow.h"

#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "common/text.h"

namespace {

using Breaking = TgTextFlow::Breaking;
using Runs = std::vector<std::string>;

// A digit is as wide as it says; every other UTF-16 unit is 10 wide.
Gdiplus::SizeF Measure(std::wstring_view text) {
  float width = 0;
  for (const wchar_t unit : text) width += iswdigit(unit) ? unit - L'0' : 10;
  return {width, 1};
}

std::string Describe(std::wstring_view run, float x, float y) {
  return WideToUtf8(Format(L"%s@%g,%g", std::wstring{run}, x, y));
}

Runs Place(TgTextFlow& flow, std::wstring_view text) {
  Runs runs;
  flow.PlaceText(text, Measure, [&](std::wstring_view run, const TgFloatRect& box) {
    runs.push_back(Describe(run, box.left, box.top));
  });
  return runs;
}

TEST(TextFlow, BreaksAsItsRulesSay) {
  // With kWhenFull the pen goes to the next line as soon as one is filled, while kWhenNeeded waits
  // for more text. A character wider than the line is placed regardless, and a surrogate pair, 20
  // wide, is never split.
  const struct {
    Breaking breaking;
    float width;
    float indent;
    const wchar_t* text;
    Runs runs;
    const char* pen;
  } cases[] = {
      {Breaking::kWhenNeeded, 30, 0, L"a c", {"a c@0,0"}, "@30,0"},
      {Breaking::kWhenFull, 30, 0, L"a c", {"a c@0,0"}, "@0,1"},
      {Breaking::kWhenNeeded, 29, 0, L"abc", {"ab@0,0", "c@0,1"}, "@10,1"},
      {Breaking::kWhenFull, 29, 20, L"abc", {"ab@0,1", "c@0,2"}, "@10,2"},
      {Breaking::kWhenNeeded, 8, 0, L"2ab", {"2@0,0", "a@0,1", "b@0,2"}, "@10,2"},
      {Breaking::kWhenFull, 8, 0, L"2ab", {"2@0,0", "a@2,0", "b@0,1"}, "@0,2"},
      {Breaking::kWhenNeeded, -5, 0, L"ab", {"a@0,0", "b@0,1"}, "@10,1"},
      {Breaking::kWhenNeeded, 25, 0, L"a😀b", {"a@0,0", "😀@0,1", "b@0,2"}, "@10,2"},
      {Breaking::kWhenFull, 15, 0, L"😀😀", {"😀@0,0", "😀@0,1"}, "@0,2"},
  };
  for (const auto& [breaking, width, indent, text, runs, pen] : cases) {
    TgTextFlow flow{{0, 0, width, 0}, {.line_height = 1, .breaking = breaking}};
    flow.MoveRight(indent);
    EXPECT_EQ(Place(flow, text), runs);
    EXPECT_EQ(Describe(L"", flow.pen().X, flow.pen().Y), pen) << runs[0];
  }
}

TEST(TextFlow, FindsTheBreaksThatDroppingOneCharacterAtATimeWould) {
  // The default seed gives the same digits in every run, so a failure can be repeated.
  std::mt19937 random;
  std::wstring text(700, L'0');
  for (wchar_t& digit : text) digit += random() % 10;

  // Starts at 9, the widest digit: in a narrower line the simple search below could end with an
  // empty run and never finish.
  for (float width = 9; width < 700; width += 7) {
    Runs expected;
    for (std::wstring_view rest = text; !rest.empty();) {
      std::wstring_view run = rest;
      while (Measure(run).Width > width) run.remove_suffix(1);
      expected.push_back(Describe(run, 0, expected.size()));
      rest.remove_prefix(run.size());
    }
    TgTextFlow flow{{0, 0, width, 0}, {.line_height = 1}};
    ASSERT_EQ(Place(flow, text), expected) << width;
  }
}

}  // namespace
