#include "tgwin/view/view_items.h"

#include <gtest/gtest.h>

#include "tests/tgwin/support/test_view.h"

namespace {

using test::TestView;

constexpr char kSize[] = "width='200' height='100'";

TEST(ViewItemsTest, AChangeRedrawsWhereTheControlWasAndWhereItIs) {
  TestView view{kSize,
                "<footer height='9'><text id='1'/></footer>"
                "<body><text id='1' pos='5,5'>long enough</text></body>"};
  std::vector<RECT> redraws;
  view.on_message = [&](UINT message, WPARAM, LPARAM lparam) {
    if (message == WM_NOTIFY) redraws.push_back(reinterpret_cast<TgRedrawNotice*>(lparam)->rect);
    return std::nullopt;
  };
  const TgWindowPtr item = view.FindItem(1);
  const RECT wide = item->GetRect();
  EXPECT_TRUE(view.SetItemText(1, L"x"));
  const RECT narrow = item->GetRect();
  EXPECT_LT(narrow.right, wide.right);
  EXPECT_TRUE(view.SetItemAttribute(1, "pos", "1,2,3,4"));
  EXPECT_EQ(std::exchange(redraws, {}), (std::vector{wide, narrow, narrow, RECT{1, 2, 3, 4}}));

  for (const bool visible : {false, true}) {
    EXPECT_TRUE(view.SetItemVisible(1, visible));
    EXPECT_EQ(item->IsHidden(), !visible);
    EXPECT_EQ(std::exchange(redraws, {}), (std::vector{RECT{1, 2, 3, 4}}));
  }
  EXPECT_TRUE(view.SetItemAttribute(1, "tip", L"提示"));
  EXPECT_EQ(item->GetTip(), L"提示");

  EXPECT_FALSE(view.SetItemText(2, L"") || view.SetItemAttribute(2, "tip", "") ||
               view.SetItemVisible(2, true) || view.SetItemRichText(2, ""));
}

TEST(ViewItemsTest, RichTextIsReplacedOnlyByMarkupThatParses) {
  for (const std::string tag : {"richtext", "richtextex", "richtext2"}) {
    SCOPED_TRACE(tag);
    const auto content = [](const std::string& control) {
      return "<body crbg='ffffff'>" + control + "<text id='2'/></body>";
    };
    const auto rich = [&](const std::string& markup) {
      return '<' + tag + " id='1' pos='10,20,-0,-0'>" + markup + "</" + tag + '>';
    };
    const test::Picture expected =
        TestView{kSize, content(rich("<text>7 个</text><text>b</text>"))}.Print().Read();
    TestView view{kSize, content(rich("<text>old</text>"))};
    EXPECT_NE(view.Print().Read(), expected);
    EXPECT_TRUE(view.FormatItemRichText(1, L"<text>%d %s</text><text>b</text>", 7, L"个"));
    EXPECT_FALSE(view.SetItemRichText(1, "<text>open"));
    EXPECT_FALSE(view.SetItemRichText(2, "plain"));
    view.FindItem(1)->GetParent()->Redraw();
    EXPECT_EQ(view.Print().Read(), expected);
  }
}

}  // namespace
