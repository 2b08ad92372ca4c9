#pragma once

#include <windows.h>

#include <array>

#include "common/win/gdi_plus.h"
#include "tgwin/core/object.h"
#include "tgwin/graphics/bitmap.h"
#include "tgwin/graphics/geometry.h"

// In place of a state or a sub-image's index: no particular one.
inline constexpr int kTgNoSubImage = -1;

// A named recipe for drawing. Each kind implements some of the operations; the others do nothing.
// Whether a `state` is a sub-image's index or a control's state bits depends on the kind.
class CTgSkinBase : public CTgObject {
 public:
  // Draw, at the size that the skin asks for; `fit` stretches it to the rectangle.
  virtual void DrawSized(HDC, const RECT& /*rect*/, int /*index*/, bool /*fit*/) {}
  virtual void Draw(HDC, const RECT& /*rect*/, int /*state*/) {}

  // `attributes` may be null.
  virtual void DrawImageF(Gdiplus::Graphics&, const RECT& /*destination*/, const RECT& /*source*/,
                          const Gdiplus::ImageAttributes* /*attributes*/) {}

  // The corners are the upper-left, the upper-right and the lower-left one.
  virtual void DrawParallelogram(HDC, const std::array<POINT, 3>& /*corners*/,
                                 const RECT& /*source*/) {}

  virtual void DrawAlpha(HDC, const RECT& /*destination*/, const RECT& /*source*/, BYTE /*alpha*/) {
  }
  virtual void DrawPart(HDC, const RECT& /*destination*/, const RECT& /*source*/) {}

  // As many whole copies as fit.
  virtual void DrawTiled(HDC, const RECT& /*rect*/) {}

  virtual void DrawGray(HDC, const RECT& /*destination*/, const RECT& /*source*/) {}
  virtual void DrawMirrored(HDC, const RECT& /*rect*/) {}

  // The natural size of one sub-image.
  virtual SIZE GetSize() const { return {}; }

  // True when the skin looks the same in every state.
  virtual bool IgnoreState() const { return true; }

  // Loads the image, the first time. True when the skin has one to draw.
  virtual bool PrepareImage() { return false; }

  // Covers the rectangle, as a control's background does.
  virtual void DrawStretched(HDC, const RECT& /*rect*/, int /*state*/, bool /*dpi_scaled*/,
                             BYTE /*alpha*/) {}

  virtual void DrawNineGridBlend(HDC, int /*index*/, const RECT& /*destination*/, const TgMargins&,
                                 BYTE /*alpha*/) {}
  virtual void DrawWithGraphics(Gdiplus::Graphics&, const RECT& /*destination*/,
                                const RECT& /*source*/) {}
};

// Draws `source` of a PNG skin into the rectangle, turned clockwise about the rectangle's centre.
void TgDrawSkinRotated(const RECT& rect, CTgSkinBase& skin, HDC dc, const RECT& source,
                       float degrees);
