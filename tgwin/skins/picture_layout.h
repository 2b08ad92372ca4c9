#pragma once

#include <windows.h>

#include <functional>
#include <string_view>

#include "tgwin/graphics/geometry.h"

// Stretches a part of a picture to a place on the screen.
using TgPiecePainter = std::function<void(const RECT& destination, const RECT& source)>;

// How a PNG or JPG picture is cut into pieces when a skin draws it at its natural size.
struct TgPictureLayout {
  // How high the pieces come out.
  enum class Height {
    kNatural,         // As high as the picture, but no higher than the rectangle.
    kFitted,          // A sub-image, or the middle, is stretched to the rectangle.
    kOfTheRectangle,  // The side columns and the middle are, when the picture is lower.
  };

  // Both are part of a SetAttribute; see TgSetAttribute. The first takes what every picture skin
  // has, the second that and the attributes for the top, the bottom and the middle.
  HRESULT SetBasicAttribute(HRESULT base_answer, std::string_view name, std::string_view value);
  HRESULT SetAttribute(HRESULT base_answer, std::string_view name, std::string_view value);

  // Paints the sub-image, or without sub-images the margins and the middle.
  void Paint(HDC dc, const RECT& rect, SIZE picture, int index, Height height,
             const TgPiecePainter& paint) const;

  UINT id = 0;
  int sub_image_width = 0;
  int left = 0;  // Where in the picture drawing starts.
  int top = 0;
  TgMargins margins;
  bool tiled_middle = false;
  bool flipped = false;
};

// Covers the rectangle with as many whole copies of the picture as fit.
void TgPaintTiles(HDC dc, const RECT& rect, SIZE picture, const TgPiecePainter& paint);
