#include "tgwin/extended/lines.h"

#include "tgwin/window/gdiplus_values.h"

namespace {

// Solid for a number that is no dash style.
Gdiplus::DashStyle ToDashStyle(int style) {
  const bool known = style >= 0 && style <= Gdiplus::DashStyleDashDotDot;
  return known ? static_cast<Gdiplus::DashStyle>(style) : Gdiplus::DashStyleSolid;
}

// Flat for a number that is no cap.
Gdiplus::LineCap ToLineCap(int cap) {
  using namespace Gdiplus;
  const bool known = (cap >= LineCapFlat && cap <= LineCapTriangle) ||
                     (cap >= LineCapNoAnchor && cap <= LineCapArrowAnchor);
  return known ? static_cast<LineCap>(cap) : LineCapFlat;
}

void DrawLine(HDC dc, const Gdiplus::Pen& pen, POINT from, POINT to) {
  Gdiplus::Graphics{dc}.DrawLine(&pen, Gdiplus::Point{from.x, from.y}, Gdiplus::Point{to.x, to.y});
}

}  // namespace

void CTgLineEx::OnPaint(HDC dc) {
  StartGdiplus();
  Gdiplus::Pen pen{TgToGdiplus(GetPlainBackgroundColor(), GetStyle().background_alpha),
                   static_cast<float>(pen_width_)};
  pen.SetDashStyle(ToDashStyle(pen_style_));  // GDI numbers its pen styles alike.
  const RECT& rect = GetRect();
  DrawLine(dc, pen, {rect.left, rect.top}, {rect.right, rect.bottom});
}

HRESULT CTgLineViewEx::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"dashstyle", AsNumber(dash_style_), kTgChanged},
      {"startcap", AsNumber(start_cap_), kTgChanged},
      {"endcap", AsNumber(end_cap_), kTgChanged},
      {"vertical", AsNumber(vertical_), kTgChanged},
      {"linecolor", AsParsed(color_, ParseArgb), kTgStored},
      {"hover_linecolor", AsParsed(hover_color_, ParseArgb), kTgStored},
      {"push_linecolor", AsParsed(pushed_color_, ParseArgb), kTgStored},
  };
  return TgSetAttribute(CTgWindow::SetAttribute(name, value, loading), attributes, name, value);
}

bool CTgLineViewEx::NeedRedrawOnStateChange() const {
  return CTgWindow::NeedRedrawOnStateChange() || hover_color_.value_or(color_) != color_ ||
         pushed_color_.value_or(color_) != color_;
}

void CTgLineViewEx::OnPaint(HDC dc) {
  const RECT& rect = GetRect();
  if (TgIsEmpty(rect)) return;
  StartGdiplus();
  const int thickness = vertical_ ? TgWidth(rect) : TgHeight(rect);
  Gdiplus::Pen pen{Gdiplus::Color{GetLineColor()}, static_cast<float>(thickness)};
  pen.SetStartCap(ToLineCap(start_cap_));
  pen.SetEndCap(ToLineCap(end_cap_));
  pen.SetDashStyle(ToDashStyle(dash_style_));
  if (vertical_) {
    const LONG x = rect.left + thickness / 2;
    DrawLine(dc, pen, {x, rect.top}, {x, rect.bottom - 1});
  } else {
    const LONG y = rect.top + thickness / 2;
    DrawLine(dc, pen, {rect.left, y}, {rect.right - 1, y});
  }
}

CTgLineViewEx::Argb CTgLineViewEx::ParseArgb(std::string_view text) {
  constexpr size_t kDigitsWithAlpha = 8;
  return TgParseHex(text) | (text.size() < kDigitsWithAlpha ? kOpaqueBlack : 0);
}

CTgLineViewEx::Argb CTgLineViewEx::GetLineColor() const {
  if (pushed_color_ && HasState(kTgPushed)) return *pushed_color_;
  if (hover_color_ && HasState(kTgHovered)) return *hover_color_;
  return color_;
}
