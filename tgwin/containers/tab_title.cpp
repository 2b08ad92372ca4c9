#include "tgwin/containers/tab_title.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tgwin/graphics/geometry.h"
#include "tgwin/pools/font_pool.h"
#include "tgwin/window/text_drawing.h"

namespace {

constexpr UINT kCentredLine = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
constexpr int kCharacterGap = 1;

struct Character {
  std::wstring_view text;
  SIZE size;
};

std::vector<Character> MeasureCharacters(HDC dc, std::wstring_view title) {
  // YaHei's lines are much higher than its characters.
  const TgFontPool& fonts = TgFontPool::Instance();
  const int em_height = std::abs(fonts.template_height()) +
                        fonts.GetHeightOffset(TgSelectedFont(dc), /*scaled=*/false);

  std::vector<Character> characters;
  while (!title.empty()) {
    const std::wstring_view text = title.substr(0, IS_HIGH_SURROGATE(title.front()) ? 2 : 1);
    SIZE size = TgMeasureText(dc, text, {}, DT_SINGLELINE);
    if (fonts.IsYaHeiFace()) size.cy = em_height;
    characters.push_back({text, size});
    title.remove_prefix(text.size());
  }
  return characters;
}

}  // namespace

void TgDrawHorizontalTitle(HDC dc, std::wstring_view title, const RECT& rect, COLORREF shadow) {
  TgDrawText(dc, title, rect, {kCentredLine | DT_NOPREFIX | DT_END_ELLIPSIS, shadow});
}

void TgDrawVerticalTitle(HDC dc, std::wstring_view title, const RECT& rect, COLORREF shadow) {
  const std::vector<Character> characters = MeasureCharacters(dc, title);
  if (characters.empty()) return;

  SIZE column{0, -kCharacterGap};
  for (const Character& character : characters) {
    column.cx = std::max(column.cx, character.size.cx);
    column.cy += character.size.cy + kCharacterGap;
  }
  RECT box = TgRectAt((rect.left + rect.right) / 2 - column.cx / 2,
                      (rect.top + rect.bottom) / 2 - column.cy / 2, column.cx,
                      characters.front().size.cy + kCharacterGap);
  for (const Character& character : characters) {
    TgDrawText(dc, character.text, box, {kCentredLine, shadow});
    OffsetRect(&box, 0, character.size.cy + kCharacterGap);
  }
}
