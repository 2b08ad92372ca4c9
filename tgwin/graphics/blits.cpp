#include "tgwin/graphics/blits.h"

#include <algorithm>
#include <bit>

#include "common/win/dib.h"
#include "tgwin/graphics/geometry.h"

namespace {

BITMAP Describe(HBITMAP bitmap) {
  BITMAP description{};
  GetObjectW(bitmap, sizeof(description), &description);
  return description;
}

bool CanDraw(const RECT& destination, HBITMAP bitmap, const RECT& source) {
  return !TgIsEmpty(destination) && !TgIsEmpty(source) &&
         TgContains(TgRectOf(TgBitmapSize(bitmap)), source);
}

// Replaces every pixel of the destination by combine(the bitmap's pixel, the pixel).
template <typename Combine>
void CombinePixels(HDC dc, const RECT& destination, HBITMAP bitmap, const RECT& source,
                   Combine combine) {
  if (!CanDraw(destination, bitmap, source)) return;
  const auto [width, height] = TgSizeOf(destination);
  const DibSurface above{width, height};
  const DibSurface below{width, height};
  if (!above || !below) return;
  TgCopyBitmap(above.dc(), TgRectOf({width, height}), bitmap, source);
  BitBlt(below.dc(), 0, 0, width, height, dc, destination.left, destination.top, SRCCOPY);
  std::ranges::transform(
      above.pixels(), below.pixels(), below.pixels().begin(), [&](uint32_t over, uint32_t under) {
        return std::bit_cast<uint32_t>(
            combine(std::bit_cast<RGBQUAD>(over), std::bit_cast<RGBQUAD>(under)));
      });
  BitBlt(dc, destination.left, destination.top, width, height, below.dc(), 0, 0, SRCCOPY);
}

}  // namespace

void TgCopyBitmap(HDC dc, const RECT& destination, HBITMAP bitmap, const RECT& source) {
  if (!CanDraw(destination, bitmap, source)) return;
  const UniqueMemoryDc source_dc{CreateCompatibleDC(dc)};
  const ScopedSelect selected{source_dc.get(), bitmap};
  const int previous_mode = SetStretchBltMode(dc, COLORONCOLOR);
  StretchBlt(dc, destination.left, destination.top, TgWidth(destination), TgHeight(destination),
             source_dc.get(), source.left, source.top, TgWidth(source), TgHeight(source), SRCCOPY);
  SetStretchBltMode(dc, previous_mode);
}

void TgTransparentBlt(HDC dc, const RECT& destination, HBITMAP bitmap, const RECT& source,
                      COLORREF mask_color) {
  CombinePixels(dc, destination, bitmap, source, [&](RGBQUAD over, RGBQUAD under) {
    return RGB(over.rgbRed, over.rgbGreen, over.rgbBlue) == mask_color ? under : over;
  });
}

void TgAlphaBlendBitmap(HDC dc, const RECT& destination, HBITMAP bitmap, const RECT& source) {
  constexpr int kBitsWithAlpha = 32;
  if (Describe(bitmap).bmBitsPixel != kBitsWithAlpha) return;
  CombinePixels(dc, destination, bitmap, source, [](RGBQUAD over, RGBQUAD under) {
    const int alpha = over.rgbReserved;
    for (const auto channel : {&RGBQUAD::rgbBlue, &RGBQUAD::rgbGreen, &RGBQUAD::rgbRed}) {
      under.*channel = (over.*channel * alpha + under.*channel * (MAXBYTE - alpha)) / MAXBYTE;
    }
    return under;
  });
}

SIZE TgBitmapSize(HBITMAP bitmap) {
  const BITMAP description = Describe(bitmap);
  return {description.bmWidth, description.bmHeight};
}
