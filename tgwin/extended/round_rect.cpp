#include "tgwin/extended/round_rect.h"

#include "tgwin/window/gdiplus_values.h"

namespace {

constexpr float kQuarterTurn = 90;
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);

// GDI+ refuses an arc without width or height, so such corners are square.
void AddRoundRect(Gdiplus::GraphicsPath& path, const RECT& rect, SIZE radii) {
  if (radii.cx <= 0 || radii.cy <= 0) {
    path.AddRectangle(TgToRectF(rect));
    return;
  }
  const int width = 2 * radii.cx;
  const int height = 2 * radii.cy;
  const auto add_corner = [&](int x, int y, int quarter) {
    path.AddArc(x, y, width, height, static_cast<float>(quarter) * kQuarterTurn, kQuarterTurn);
  };
  const int far_x = rect.right - width - 1;
  const int far_y = rect.bottom - height - 1;
  add_corner(far_x, rect.top, /*quarter=*/3);
  add_corner(far_x, far_y, /*quarter=*/0);
  add_corner(rect.left, far_y, /*quarter=*/1);
  add_corner(rect.left, rect.top, /*quarter=*/2);
  path.CloseFigure();
}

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
  AddRoundRect(path, GetRect(), corner_radii_);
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
  Gdiplus::GraphicsPath path;
  AddRoundRect(path, GetRect(), ScaleSize(corner_radii_));

  Gdiplus::Graphics graphics{dc};
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  if (const COLORREF color = GetBackgroundColor(); fills_ && color != kTgNoColor) {
    const Gdiplus::SolidBrush brush{TgToGdiplus(color, GetStyle().background_alpha)};
    graphics.FillPath(&brush, &path);
  }
  const Gdiplus::Pen pen{TgToGdiplus(line_color_, line_alpha_),
                         static_cast<float>(ScaleLength(line_width_))};
  graphics.DrawPath(&pen, &path);
}
