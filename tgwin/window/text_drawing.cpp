#include "tgwin/window/text_drawing.h"

#include <algorithm>
#include <cstdlib>

#include "common/library_search.h"
#include "common/win/handles.h"
#include "tgwin/graphics/geometry.h"
#include "tgwin/pools/font_pool.h"
#include "tgwin/window/gdiplus_values.h"

namespace {

constexpr int kShadowOffset = 2;

int LengthOf(std::wstring_view text) { return static_cast<int>(text.size()); }

// Only version 6 of the common controls has the function, and the host decides which one is used.
bool DrawWithShadow(HDC dc, std::wstring_view text, RECT rect, const TgTextLook& look) {
  using DrawShadowTextFunction =
      int(WINAPI*)(HDC, const wchar_t*, UINT, RECT*, DWORD, COLORREF, COLORREF, int, int);
  const UniqueModule library{LoadSystemLibrary(L"comctl32.dll")};
  const auto draw = GetExport<DrawShadowTextFunction>(library.get(), "DrawShadowText");
  return draw && draw(dc, text.data(), LengthOf(text), &rect, look.format, GetTextColor(dc),
                      look.shadow_color, kShadowOffset, kShadowOffset);
}

void DrawWithGdiplus(HDC dc, std::wstring_view text, const RECT& rect, const TgTextLook& look) {
  const auto font = TgFontPool::Instance().GetGdipFont(dc, TgSelectedFont(dc));
  const Gdiplus::SolidBrush brush{
      TgToGdiplus(GetTextColor(dc), std::min(look.alpha, kTgMostOpaqueText))};
  Gdiplus::StringFormat format;
  TgSetStringFormat(format, look.format, look.format_ex);

  Gdiplus::Graphics graphics{dc};
  graphics.SetTextRenderingHint(TgToRenderingHint(look.rendering_hint));
  graphics.DrawString(text.data(), LengthOf(text), font.get(), TgToRectF(rect), &format, &brush);
}

}  // namespace

TgTextLook TgTextLook::Of(const TgStyle& style, UINT format) {
  return {.format = format,
          .shadow_color = style.shadow ? style.colors.shadow : kTgNoColor,
          .gdiplus = style.gdiplus_text,
          .format_ex = style.text_mode_ex,
          .alpha = style.text_alpha,
          .rendering_hint = style.text_rendering_hint};
}

void TgDrawText(HDC dc, std::wstring_view text, RECT rect, const TgTextLook& look) {
  if (look.gdiplus) {
    DrawWithGdiplus(dc, text, rect, look);
  } else if (look.shadow_color == kTgNoColor || !DrawWithShadow(dc, text, rect, look)) {
    DrawTextW(dc, text.data(), LengthOf(text), &rect, look.format);
  }
}

SIZE TgMeasureText(HDC dc, std::wstring_view text, SIZE room, UINT format) {
  constexpr UINT kAlignment = DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM;
  if (text.empty()) return {};
  RECT rect = TgRectOf(room);
  DrawTextW(dc, text.data(), LengthOf(text), &rect, (format & ~kAlignment) | DT_CALCRECT);
  return TgSizeOf(rect);
}

SIZE TgMeasureTextWithGdiplus(HDC dc, std::wstring_view text, SIZE room) {
  if (text.empty()) return {};
  const auto font = TgFontPool::Instance().GetGdipFont(dc, TgSelectedFont(dc));
  const Gdiplus::StringFormat format;
  const Gdiplus::Graphics graphics{dc};
  Gdiplus::RectF box;
  graphics.MeasureString(text.data(), LengthOf(text), font.get(), TgToRectF(TgRectOf(room)),
                         &format, &box);
  return {static_cast<int>(TgCeil(box.Width)), static_cast<int>(TgCeil(box.Height))};
}

void TgSetStringFormat(Gdiplus::StringFormat& string_format, UINT format, UINT format_ex) {
  using namespace Gdiplus;
  if (format_ex & DT_SINGLELINE) string_format.SetFormatFlags(StringFormatFlagsLineLimit);

  // In each group a later setting replaces an earlier one.
  if (format & DT_CENTER) string_format.SetAlignment(StringAlignmentCenter);
  if (format_ex & DT_RIGHT) string_format.SetAlignment(StringAlignmentFar);
  if (format_ex & DT_CENTER) string_format.SetAlignment(StringAlignmentCenter);

  if ((format | format_ex) & DT_VCENTER) string_format.SetLineAlignment(StringAlignmentCenter);
  if (format_ex & DT_BOTTOM) string_format.SetLineAlignment(StringAlignmentFar);

  if (format & DT_END_ELLIPSIS) string_format.SetTrimming(StringTrimmingEllipsisCharacter);
  if (format & DT_WORD_ELLIPSIS) string_format.SetTrimming(StringTrimmingEllipsisWord);
  if (format & DT_PATH_ELLIPSIS) string_format.SetTrimming(StringTrimmingEllipsisPath);
}

RECT TgCorrectForYaHei(HDC dc, RECT rect, UINT format, bool dpi_scaled, bool keep_line_whole) {
  const TgFontPool& fonts = TgFontPool::Instance();
  if (!fonts.IsYaHeiFace()) return rect;

  // The amounts are found by eye, and grow with the font's size step.
  const int step = fonts.GetHeightOffset(TgSelectedFont(dc), dpi_scaled);
  if (!(format & DT_BOTTOM)) {
    if (!(format & DT_VCENTER)) OffsetRect(&rect, 0, -3 * step - 3);
    return rect;
  }
  const LONG original_top = rect.top;
  OffsetRect(&rect, 0, -2 * step - 2);
  if (keep_line_whole) {
    const int base_height = std::abs(fonts.template_height());
    rect.bottom = std::max({rect.bottom, rect.top + base_height + 3 * step + 4,
                            original_top + base_height + step + 3});
  }
  return rect;
}
