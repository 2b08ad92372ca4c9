#pragma once

#include <string_view>
#include <vector>

#include "simulator/lmgui2/tree/geometry.h"

namespace sim {

// Closed polygons, filled by the non-zero rule. Curves are cut into lines too short to be seen.
struct Outline {
  std::vector<std::vector<Point>> contours;

  Box Bounds() const;
};

// Reads SVG path data up to its first fault.
Outline ParsePath(std::wstring_view data);

Outline RoundedRectangle(const Box& box, float radius);

}  // namespace sim
