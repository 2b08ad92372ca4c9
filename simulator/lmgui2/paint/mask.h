#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "simulator/lmgui2/tree/geometry.h"
#include "simulator/lmgui2/tree/outline.h"

namespace sim {

inline constexpr uint8_t kFullyCovered = 0xFF;

// How much of each pixel of an area is covered, row by row.
struct Mask {
  Mask(const RECT& covered_area, uint8_t value);

  int width() const { return area.right - area.left; }
  size_t IndexOf(int x, int y) const { return size_t(y - area.top) * width() + (x - area.left); }

  RECT area;
  std::vector<uint8_t> values;
};

// A rectangle or a path, and where it lies on the page.
struct Figure {
  bool operator==(const Figure&) const = default;

  // An upright, square-cornered rectangle is snapped to whole pixels, and covers just its bounds.
  bool FillsItsBounds() const { return !path && corner_radius <= 0 && !placement.Rotates(); }
  RECT Bounds() const;
  bool Covers(POINT pixel) const;
  // Takes from the mask what the figure does not cover.
  void CutMask(Mask& mask) const;

  Box box;
  float corner_radius = 0;
  std::shared_ptr<const Outline> path;  // In place of the two above.
  Transform placement;
};

}  // namespace sim
