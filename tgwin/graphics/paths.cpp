#include "tgwin/graphics/paths.h"

#include "tgwin/graphics/geometry.h"

namespace {

constexpr float kQuarterTurn = 90;

}  // namespace

void TgAddRoundRect(Gdiplus::GraphicsPath& path, const RECT& rect, SIZE radii) {
  // GDI+ refuses an arc without width or height.
  if (radii.cx <= 0 || radii.cy <= 0) {
    path.AddRectangle(Gdiplus::Rect{rect.left, rect.top, TgWidth(rect), TgHeight(rect)});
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
