/*
 * Draws a line across the control's rectangle with a pen made anew at each paint from the style,
 * width and background colour.
 */
#include "tgwin/controls/line.h"

#include "common/win/gdi.h"

namespace {

// GDI honours the broken styles only up to a width of 1; thicker pens come out solid.
constexpr TgWord<int> kPenStyles[] = {
    {"solid", PS_SOLID},           {"dash", PS_DASH}, {"dot", PS_DOT}, {"dashdot", PS_DASHDOT},
    {"dashdotdot", PS_DASHDOTDOT},
};

}  // namespace

HRESULT CTgLine::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"size", AsLength(pen_width_), kTgChanged},
      {"style", AsOneOf(pen_style_, kPenStyles), kTgChanged},
  };
  return TgSetAttribute(CTgWindow::SetAttribute(name, value, loading), attributes, name, value);
}

void CTgLine::OnPaint(HDC dc) {
  const UniquePen pen{CreatePen(pen_style_, pen_width_, GetPlainBackgroundColor())};
  // Declared after the pen, so it is destroyed first and the pen is no longer selected when
  // deleted.
  const ScopedSelect selected{dc, pen.get()};
  const RECT& rect = GetRect();
  MoveToEx(dc, rect.left, rect.top, nullptr);
  LineTo(dc, rect.right, rect.bottom);
}
