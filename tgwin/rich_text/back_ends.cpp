#include "tgwin/rich_text/back_ends.h"

#include <algorithm>
#include <cmath>

#include "tgwin/core/state.h"
#include "tgwin/graphics/fills.h"
#include "tgwin/pools/font_pool.h"
#include "tgwin/window/gdiplus_values.h"

namespace {

constexpr float kMeasuringRoom = 10000;

// GDI+ text sits a little low, and needs a little more than its own height.
constexpr float kGdiplusCentringSlack = 0.5f;

int LengthOf(std::wstring_view text) { return static_cast<int>(text.size()); }

bool IsHot(DWORD state) { return state & (kTgHovered | kTgPushed); }

uint16_t ChooseFontKey(const TgStyle& style, DWORD state) {
  if (state & kTgDisabled) return kTgBaseFont;
  return IsHot(state) && style.hover_font ? style.hover_font : style.font;
}

COLORREF ChooseTextColor(const TgColors& colors, DWORD state) {
  const COLORREF plain = TgColorOr(colors.text, RGB(0, 0, 0));
  if (state & kTgDisabled) return TgColorOr(colors.disabled_text, plain);
  return IsHot(state) ? TgColorOr(colors.hover_text, plain) : plain;
}

COLORREF ChooseBackgroundColor(const TgStyle& style, DWORD state) {
  const TgColors& colors = style.colors;
  if (style.gdiplus_text) return state ? kTgNoColor : colors.background;
  return IsHot(state) ? TgColorOr(colors.hover_background, colors.background) : colors.background;
}

TgFloatRect AlignInLine(const Gdiplus::SizeF& size, const TgFloatRect& line, UINT format,
                        float slack) {
  TgFloatRect box{line.left, line.top, line.left + size.Width, line.top + size.Height};
  const float free_height = line.height() - size.Height;
  if (free_height <= 0) return box;
  if (format & DT_BOTTOM) {
    box.top = line.bottom - size.Height;
    box.bottom = line.bottom;
  } else if (format & DT_VCENTER) {
    box = box.MovedDown(std::trunc(free_height / 2));
    box.top -= slack;
  }
  return box;
}

}  // namespace

TgRichTextLook TgRichTextLook::Of(const TgStyle& style, DWORD state, bool dpi_scaled) {
  return {.gdiplus = style.gdiplus_text,
          .font = TgFontPool::Instance().GetFont(ChooseFontKey(style, state), dpi_scaled),
          .text_color = ChooseTextColor(style.colors, state),
          .background_color = ChooseBackgroundColor(style, state),
          .format = style.text_mode,
          .text_alpha = std::min(style.text_alpha, kTgMostOpaqueText),
          .background_alpha = style.background_alpha,
          .measuring_room = kMeasuringRoom};
}

std::unique_ptr<IRichTextGraphics> IRichTextGraphics::Create(HDC dc, const TgRichTextLook& look) {
  if (!dc) return nullptr;
  if (!look.gdiplus) return std::make_unique<CRichTextGdiGraphics>(dc, look);
  auto graphics = std::make_unique<CRichTextGdiPlusGraphics>(dc, look);
  if (!graphics->IsUsable()) return nullptr;
  return graphics;
}

CRichTextGdiGraphics::CRichTextGdiGraphics(HDC dc, const TgRichTextLook& look)
    : dc_(dc),
      look_(look),
      font_(dc, look.font),
      previous_color_(SetTextColor(dc, look.text_color)) {}

CRichTextGdiGraphics::~CRichTextGdiGraphics() { SetTextColor(dc_, previous_color_); }

void CRichTextGdiGraphics::DrawText(std::wstring_view text, const TgFloatRect& box) {
  RECT rect = box.Truncated();
  if (look_.format) {
    ::DrawTextW(dc_, text.data(), LengthOf(text), &rect, *look_.format);
  } else {
    TextOutW(dc_, rect.left, rect.top, text.data(), LengthOf(text));
  }
}

Gdiplus::SizeF CRichTextGdiGraphics::MeasureText(std::wstring_view text) {
  SIZE size{};
  GetTextExtentPoint32W(dc_, text.data(), LengthOf(text), &size);
  return {static_cast<float>(size.cx), static_cast<float>(size.cy)};
}

TgFloatRect CRichTextGdiGraphics::LayoutText(std::wstring_view text, const TgFloatRect& line) {
  return AlignInLine(MeasureText(text), line, look_.format.value_or(DT_TOP), /*slack=*/0);
}

void CRichTextGdiGraphics::FillBackground(const TgFloatRect& box) {
  if (look_.background_color == kTgNoColor) return;
  TgFillSolid(dc_, box.Truncated(), look_.background_color);
}

CRichTextGdiPlusGraphics::CRichTextGdiPlusGraphics(HDC dc, const TgRichTextLook& look)
    : dc_(dc), look_(look), font_(TgFontPool::GetGdipFont(dc, look.font)), graphics_(dc) {
  const UINT format = look.format.value_or(DT_TOP);
  TgSetStringFormat(drawing_format_, format, format & DT_SINGLELINE);
  graphics_.SetTextRenderingHint(TgToRenderingHint(look.rendering_hint));
}

bool CRichTextGdiPlusGraphics::IsUsable() const {
  return font_->GetLastStatus() == Gdiplus::Ok && graphics_.GetLastStatus() == Gdiplus::Ok;
}

void CRichTextGdiPlusGraphics::DrawText(std::wstring_view text, const TgFloatRect& box) {
  const Gdiplus::SolidBrush brush{TgToGdiplus(look_.text_color, look_.text_alpha)};
  graphics_.DrawString(text.data(), LengthOf(text), font_.get(), box.ToGdiplus(), &drawing_format_,
                       &brush);
}

Gdiplus::SizeF CRichTextGdiPlusGraphics::MeasureText(std::wstring_view text) {
  const Gdiplus::RectF room{0, 0, look_.measuring_room, look_.measuring_room};
  Gdiplus::RectF box;
  graphics_.MeasureString(text.data(), LengthOf(text), font_.get(), room, &measuring_format_, &box);
  return {box.Width, box.Height};
}

TgFloatRect CRichTextGdiPlusGraphics::LayoutText(std::wstring_view text, const TgFloatRect& line) {
  return AlignInLine(MeasureText(text), line, look_.format.value_or(DT_TOP), kGdiplusCentringSlack);
}

void CRichTextGdiPlusGraphics::FillBackground(const TgFloatRect& box) {
  if (look_.background_color == kTgNoColor) return;
  const Gdiplus::SolidBrush brush{TgToGdiplus(look_.background_color, look_.background_alpha)};
  graphics_.FillRectangle(&brush, box.ToGdiplus());
}
