#include "tgwin/extended/round_rect.h"

#include "tgwin/dpi/dpi.h"
#include "tgwin/graphics/paths.h"
#include "tgwin/window/gdiplus_values.h"

namespace {

constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);

}  // namespace

HRESULT CTgRoundRect::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"rndwidht", AsLength(corner_radii_.cx), kTgStored},
      {"rndheight", AsLength(corner_radii_.cy), kTgStored},
  };
  return TgSetAttribute(CTgWindow::SetAttribute(name, value, loading), attributes, name, value);
}

void CTgRoundRect::OnPaint(HDC dc) {
  StartGdiplus();
  Gdiplus::GraphicsPath path;
  TgAddRoundRect(path, GetRect(), corner_radii_);
  const COLORREF color = TgColorOr(own_background_color(), kWhite);
  const Gdiplus::SolidBrush brush{TgToGdiplus(color, GetStyle().background_alpha)};
  Gdiplus::Graphics{dc}.FillPath(&brush, &path);
}

HRESULT CTgRoundRectPath::SetAttribute(std::string_view name, std::string_view value,
                                       bool loading) {
  const TgAttribute attributes[] = {
      {"bdrawbg", AsNumber(fills_), kTgStored},
      {"crline", AsColor(line_color_), kTgStored},
      {"crlinealpha", AsNumber(line_alpha_), kTgStored},
      {"linesize", AsLength(line_width_), kTgStored},
  };
  return TgSetAttribute(CTgRoundRect::SetAttribute(name, value, loading), attributes, name, value);
}

void CTgRoundRectPath::OnPaint(HDC dc) {
  StartGdiplus();
  TgDpi& dpi = TgDpi::Instance();
  Gdiplus::GraphicsPath path;
  TgAddRoundRect(path, GetRect(), {dpi.Scale(corner_radii_.cx), dpi.Scale(corner_radii_.cy)});

  Gdiplus::Graphics graphics{dc};
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  if (const COLORREF color = GetBackgroundColor(); fills_ && color != kTgNoColor) {
    const Gdiplus::SolidBrush brush{TgToGdiplus(color, GetStyle().background_alpha)};
    graphics.FillPath(&brush, &path);
  }
  const Gdiplus::Pen pen{TgToGdiplus(line_color_, line_alpha_),
                         static_cast<float>(dpi.Scale(line_width_))};
  graphics.DrawPath(&pen, &path);
}
