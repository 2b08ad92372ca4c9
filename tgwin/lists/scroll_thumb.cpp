#include "tgwin/lists/scroll_thumb.h"

#include "common/win/gdi_plus.h"
#include "tgwin/graphics/geometry.h"
#include "tgwin/graphics/paths.h"

namespace {

constexpr int kEndGap = 2;

RECT KeepClearOfEnds(RECT thumb, const RECT& track) {
  if (thumb.top <= track.top) {
    thumb.top = track.top + kEndGap;
    thumb.bottom += kEndGap;
  }
  if (thumb.bottom >= track.bottom) thumb.bottom = track.bottom - kEndGap;
  return thumb;
}

void DrawBody(Gdiplus::Graphics& graphics, const RECT& thumb, uint32_t color, bool square_ends) {
  Gdiplus::Pen pen{Gdiplus::Color{color}, static_cast<float>(TgWidth(thumb))};
  if (!square_ends) {
    pen.SetStartCap(Gdiplus::LineCapRound);
    pen.SetEndCap(Gdiplus::LineCapRound);
  }
  const int half = TgWidth(thumb) / 2;
  const int x = thumb.left + half;
  graphics.DrawLine(&pen, x, thumb.top + half, x, thumb.bottom - half - 1);
}

void DrawBorder(Gdiplus::Graphics& graphics, const RECT& thumb, const TgThumbLook& look) {
  const Gdiplus::Color color{look.border_color};
  if (color.GetAlpha() == 0) return;
  const Gdiplus::Pen pen{color};
  const int radius = look.square_ends ? 0 : TgWidth(thumb) / 2;
  Gdiplus::GraphicsPath path;
  TgAddRoundRect(path, thumb, {radius, radius});
  graphics.DrawPath(&pen, &path);
}

}  // namespace

void TgDrawThumb(HDC dc, RECT thumb, const RECT& track, const TgThumbLook& look, bool hot) {
  thumb = KeepClearOfEnds(thumb, track);
  if (TgIsEmpty(thumb)) return;
  StartGdiplus();
  Gdiplus::Graphics graphics{dc};
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  DrawBody(graphics, thumb, hot ? look.hot_color : look.color, look.square_ends);
  DrawBorder(graphics, thumb, look);
}
