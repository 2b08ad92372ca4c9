/*
 * Turns a skin by moving and rotating the GDI+ world transform, so the skin's DrawWithGraphics
 * needs no rotation code.
 */
#include "tgwin/skins/skin.h"

void TgDrawSkinRotated(const RECT& rect, CTgSkinBase& skin, HDC dc, const RECT& source,
                       float degrees) {
  if (!StartGdiplus()) return;
  const int half_width = TgWidth(rect) / 2;
  const int half_height = TgHeight(rect) / 2;
  Gdiplus::Graphics graphics{dc};
  graphics.TranslateTransform(static_cast<float>(rect.left + half_width),
                              static_cast<float>(rect.top + half_height));
  graphics.RotateTransform(degrees);
  // The origin is the centre now: a 100 by 40 rectangle starts at (-50, -20).
  skin.DrawWithGraphics(graphics,
                        TgRectAt(-half_width, -half_height, TgWidth(rect), TgHeight(rect)), source);
}
