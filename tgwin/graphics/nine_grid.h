#pragma once

#include <windows.h>

#include <array>

#include "tgwin/graphics/geometry.h"

// A rectangle that its margins cut into three columns and three rows.
struct TgGrid {
  RECT rect;
  TgMargins margins;

  constexpr RECT Cell(int column, int row) const {
    const RECT centre = TgInset(rect, margins);
    const std::array x = {rect.left, centre.left, centre.right, rect.right};
    const std::array y = {rect.top, centre.top, centre.bottom, rect.bottom};
    return {x[column], y[row], x[column + 1], y[row + 1]};
  }
};

enum class TgGridCentre { kDrawn, kLeftOut };

// Calls draw(destination, source) for each of the nine cells that has an area in both grids.
template <typename Draw>
void TgDrawNineGrid(const TgGrid& destination, const TgGrid& source, Draw draw,
                    TgGridCentre centre = TgGridCentre::kDrawn) {
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (row == 1 && column == 1 && centre == TgGridCentre::kLeftOut) continue;
      const RECT to = destination.Cell(column, row);
      const RECT from = source.Cell(column, row);
      if (!TgIsEmpty(to) && !TgIsEmpty(from)) draw(to, from);
    }
  }
}
