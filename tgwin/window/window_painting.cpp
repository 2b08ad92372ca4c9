#include "tgwin/graphics/fills.h"
#include "tgwin/pools/font_pool.h"
#include "tgwin/skins/skin_table.h"
#include "tgwin/window/gdiplus_values.h"
#include "tgwin/window/text_dc_state.h"
#include "tgwin/window/text_drawing.h"
#include "tgwin/window/window.h"

// What a CTgWindow looks like.

namespace {

CTgSkinBase* FindBackgroundSkin(const TgStyle& style) {
  return style.skin.empty() ? nullptr : TgSkinTable::Find(style.skin);
}

void DrawBorder(HDC dc, const RECT& rect) {
  Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

}  // namespace

HFONT CTgWindow::GetFont(bool with_default) const {
  const uint16_t key = font_key_ ? font_key_ : GetStyle().font;
  if (key || with_default) last_font_ = TgFontPool::Instance().GetFont(key, IsDpiScaled());
  return last_font_;
}

COLORREF CTgWindow::GetPlainBackgroundColor() const {
  return TgColorOr(background_color_, GetStyle().colors.background);
}

COLORREF CTgWindow::GetBackgroundColor() const {
  const COLORREF hover = HasState(kTgHovered) ? GetStyle().colors.hover_background : kTgNoColor;
  return TgColorOr(hover, GetPlainBackgroundColor());
}

UINT CTgWindow::GetTextFormat() {
  if (!text_format_) text_format_ = GetStyle().text_mode;
  return text_format_;
}

bool CTgWindow::NeedRedrawOnStateChange() const {
  const TgStyle& style = GetStyle();
  const CTgSkinBase* skin = FindBackgroundSkin(style);
  return (skin && !skin->IgnoreState()) || style.hover_font || style.pushed_font ||
         style.colors.hover_text != kTgNoColor || style.colors.hover_background != kTgNoColor ||
         style.pushed_text_color != kTgNoColor;
}

bool CTgWindow::MeetsClip(HRGN clip) const {
  if (!clip) return true;
  // A line is a control without height or width, and still covers pixels.
  RECT covered = rect_;
  if (covered.right == covered.left) ++covered.right;
  if (covered.bottom == covered.top) ++covered.bottom;
  return RectInRegion(clip, &covered);
}

bool CTgWindow::Paint(HDC dc, HRGN clip) {
  if (!MeetsClip(clip)) return false;
  DrawBackground(dc);
  SendMessage(WM_PAINT, reinterpret_cast<WPARAM>(dc));
  return true;
}

void CTgWindow::DrawBackground(HDC dc) {
  if (border_) DrawBorder(dc, rect_);
  if (CTgSkinBase* skin = FindBackgroundSkin(GetStyle())) {
    const int state = skin_has_state_frames_ ? TgFrameOfState(state_) : static_cast<int>(state_);
    skin->DrawStretched(dc, rect_, state, IsDpiScaled(), kTgOpaque);
  } else {
    FillBackground(dc, rect_);
  }
}

void CTgWindow::FillBackground(HDC dc, const RECT& rect) const {
  const COLORREF color = GetBackgroundColor();
  if (color == kTgNoColor) return;
  const TgStyle& style = GetStyle();
  if (!style.gdiplus_background) return TgFillSolid(dc, rect, color);
  StartGdiplus();
  const Gdiplus::SolidBrush brush{TgToGdiplus(color, style.background_alpha)};
  Gdiplus::Graphics{dc}.FillRectangle(&brush, rect.left, rect.top, TgWidth(rect), TgHeight(rect));
}

void CTgWindow::DrawSkin(HDC dc, std::string_view skin_name, const RECT& rect, int state) const {
  CTgSkinBase* skin = TgSkinTable::Find(skin_name);
  if (skin) skin->DrawStretched(dc, rect, state, IsDpiScaled(), kTgOpaque);
}

void CTgWindow::OnPaint(HDC dc) { PaintText(dc, rect_); }

void CTgWindow::PaintText(HDC dc, const RECT& rect) {
  if (text_.empty()) return;
  const TgStyle& style = GetStyle();
  const TgTextDcState text_state{*this, dc};
  if (follows_style_format_) text_format_ = style.text_mode;
  if (border_) DrawBorder(dc, rect);

  TgTextLook look = TgTextLook::Of(style, GetTextFormat());
  if (text_alpha_ != kNoAlpha) look.alpha = text_alpha_;
  RECT text_rect = style.Inner(rect);
  if (style.yahei_correction) {
    text_rect = TgCorrectForYaHei(dc, text_rect, look.format, IsDpiScaled(), fixes_text_rect_);
  }
  TgDrawText(dc, text_, text_rect, look);
}
