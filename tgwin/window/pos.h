#pragma once

#include <windows.h>

#include <array>
#include <string_view>

// One coordinate of a "pos".
struct TgPosItem {
  bool from_centre = false;    // "|"
  bool from_far_edge = false;  // "-"; together with "|", backwards from the centre.
  int value = 0;

  // The coordinate within a span of that length which starts at 0.
  int Resolve(int length) const;
};

// Where a control lies in its container: "left,top" or "left,top,right,bottom". A third item
// written "w100" and a fourth written "h20" count from the first and the second.
struct TgPos {
  static constexpr int kOriginItems = 2;
  static constexpr int kRectangleItems = 4;

  // No pos at all unless the text has two items or at least four.
  static TgPos Parse(std::string_view text);

  bool empty() const { return count == 0; }
  bool has_size() const { return count == kRectangleItems; }

  // Without a pos, the top-left corner.
  POINT ResolveOrigin(const RECT& area) const;
  SIZE ResolveSize(SIZE area) const;

  int count = 0;
  std::array<TgPosItem, kRectangleItems> items{};
};
