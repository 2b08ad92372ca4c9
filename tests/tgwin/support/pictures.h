#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tgwin/graphics/bitmap.h"

// Small pictures written as text, one character for each pixel. Every letter and digit is an opaque
// colour of its own, '#' is white, '*' is magenta and '.' is transparent black.
namespace test {

using Picture = std::vector<std::string>;

// 0xAARRGGBB, and the same as a COLORREF and as markup writes it.
uint32_t PixelOf(char symbol);
COLORREF ColorOf(char symbol);
std::string MarkupColorOf(char symbol);

// The bytes of an image file. JPG is lossy, and Canvas::Read forgives only small errors.
std::string EncodePng(const Picture& picture);
std::string EncodeJpg(const Picture& picture);

// Repeats every pixel `factor` times in both directions.
Picture Enlarge(const Picture& picture, int factor);

// A transparent bitmap to draw on.
class Canvas : public CTgBitmap {
 public:
  Canvas(int width, int height) { CreateDib(width, height); }
  explicit Canvas(const Picture& picture);

  RECT rect() const { return TgRectOf(size()); }
  Picture Read(int step = 1) const;
};

// The middle pixel of every square of side `step`. Alpha does not count, as GDI leaves it at 0. A
// colour that has no symbol reads as '?'.
Picture ReadPicture(const CTgBitmap& bitmap, int step = 1);

}  // namespace test
