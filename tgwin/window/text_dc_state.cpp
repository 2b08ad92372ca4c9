#include "tgwin/window/text_dc_state.h"

#include "tgwin/pools/font_pool.h"

namespace {

// Of the looks that the style sets, a disabled control's comes first, then pushed, then hovered.
HFONT ChooseFont(const CTgWindow& control, const TgStyle& style) {
  const HFONT plain = control.GetFont(/*with_default=*/true);
  if (control.IsDisabledDeep()) return plain;
  uint16_t key = control.HasState(kTgPushed) ? style.pushed_font : 0;
  if (!key && control.HasState(kTgHovered)) key = style.hover_font;
  return key ? TgFontPool::Instance().GetFont(key, control.IsDpiScaled()) : plain;
}

COLORREF ChooseTextColor(const CTgWindow& control, const TgStyle& style) {
  COLORREF color = control.GetTextColor();
  if (control.IsDisabledDeep()) return TgColorOr(style.colors.disabled_text, color);
  if (control.HasState(kTgHovered)) color = TgColorOr(style.colors.hover_text, color);
  if (control.HasState(kTgPushed)) color = TgColorOr(style.pushed_text_color, color);
  return color;
}

}  // namespace

void TgTextDcState::Apply(const CTgWindow& control) {
  const TgStyle& style = control.GetStyle();
  text_rect_ = style.Inner(control.GetRect());
  if (!style.skin.empty()) background_mode_ = SetBkMode(dc_, TRANSPARENT);
  if (const COLORREF color = control.GetPlainBackgroundColor(); color != kTgNoColor) {
    background_color_ = SetBkColor(dc_, color);
  }
  if (const HFONT font = ChooseFont(control, style)) font_ = SelectObject(dc_, font);
  if (const COLORREF color = ChooseTextColor(control, style); color != kTgNoColor) {
    text_color_ = SetTextColor(dc_, color);
  }
}

void TgTextDcState::Restore() const {
  if (font_) SelectObject(dc_, font_);
  if (text_color_) SetTextColor(dc_, *text_color_);
  if (background_mode_) SetBkMode(dc_, *background_mode_);
  if (background_color_) SetBkColor(dc_, *background_color_);
}
