#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "common/win/dib.h"
#include "simulator/lmgui2/paint/images.h"
#include "simulator/lmgui2/paint/mask.h"

namespace sim {

// One thing to draw, with all that decides its pixels: equal drawings look the same.
struct Drawing {
  bool operator==(const Drawing& other) const;

  RECT bounds{};  // Within every clip.
  Figure figure;
  std::vector<Figure> clips;  // Those that the bounds do not express.
  uint32_t colour = 0;        // Premultiplied.
  uint32_t opacity = 0;       // A fraction of 255.

  // In place of the colour, stretched over the figure.
  std::shared_ptr<const Image> image;

  // In place of the figure, moved to `glyph_origin`.
  std::shared_ptr<const Mask> glyphs;
  POINT glyph_origin{};
};

// Both keep to `area`, which must lie within the surface.
void Fill(const DibSurface& surface, const RECT& area, uint32_t colour);
void Paint(const DibSurface& surface, const RECT& area, const Drawing& drawing);

}  // namespace sim
