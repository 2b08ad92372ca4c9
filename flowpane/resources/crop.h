#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/win/gdi_plus.h"

// A rectangle of one of the module's images.
struct Crop {
  static constexpr int64_t kImageEdge = -1;

  std::wstring image_name = {};
  int64_t left = 0;
  int64_t top = 0;
  int64_t right = kImageEdge;
  int64_t bottom = kImageEdge;

  bool operator==(const Crop&) const = default;
};

// Reads "x_y_width_height__name.extension". Numbers that are left out keep their defaults.
Crop ParseCrop(std::wstring_view text);

// What lies outside the image is transparent. Null when the rectangle is empty, reversed or far
// larger than any page.
std::unique_ptr<Gdiplus::Bitmap> CutOut(Gdiplus::Image& image, const Crop& crop);
