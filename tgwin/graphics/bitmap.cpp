#include "tgwin/graphics/bitmap.h"

#include <algorithm>
#include <bit>

#include "tgwin/dpi/dpi.h"
#include "tgwin/graphics/images.h"
#include "tgwin/graphics/nine_grid.h"
#include "tgwin/graphics/sub_images.h"

namespace {

constexpr BLENDFUNCTION PerPixelBlend(BYTE alpha) { return {AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA}; }

bool Blend(HDC to, const RECT& destination, HDC from, const RECT& source, BYTE alpha) {
  return to && from &&
         AlphaBlend(to, destination.left, destination.top, TgWidth(destination),
                    TgHeight(destination), from, source.left, source.top, TgWidth(source),
                    TgHeight(source), PerPixelBlend(alpha));
}

}  // namespace

bool CTgBitmap::CreateDib(int width, int height) {
  Release();
  surface_ = DibSurface{width, height, DibRows::kBottomUp};
  return static_cast<bool>(surface_);
}

bool CTgBitmap::FromImage(Gdiplus::Image& image) {
  const SIZE natural = TgImageSize(image);
  if (!CreateDib(natural.cx, natural.cy)) return false;
  Gdiplus::Graphics graphics{dc()};
  TgDrawImage(graphics, image, TgRectOf(natural), TgRectOf(natural));
  return true;
}

bool CTgBitmap::FromImageScaled(Gdiplus::Image& image, double scale, int sub_image_width) {
  const SIZE natural = TgImageSize(image);
  const int count = TgCountSubImages(natural.cx, sub_image_width);
  const int scaled_width = TgScaleBy(natural.cx, scale);
  const int cell_width = scaled_width / count + (scaled_width % count > 0 ? 1 : 0);
  if (!CreateDib(TgScaleBy(cell_width, count), TgScaleBy(natural.cy, scale))) return false;

  Gdiplus::Graphics graphics{dc()};
  graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQuality);
  Gdiplus::ImageAttributes attributes;
  TgKeepEdgesSolid(attributes);
  if (scale == 1 || count == 1) {
    TgDrawImage(graphics, image, TgRectOf(size()), TgRectOf(natural), &attributes);
    return true;
  }
  for (int index = 0; index < count; ++index) {
    const RECT part = TgSubImageRect(natural, count, index);
    TgDrawImage(graphics, *TgCutImage(image, part), TgSubImageRect(size(), count, index),
                TgRectOf(TgSizeOf(part)), &attributes);
  }
  return true;
}

uint32_t* CTgBitmap::FindPixel(int x, int y) const {
  if (x < 0 || x >= width() || y < 0 || y >= height()) return nullptr;
  return &surface_.pixels()[x + static_cast<size_t>(height() - 1 - y) * width()];
}

uint32_t CTgBitmap::GetPixel(int x, int y) const {
  const uint32_t* pixel = FindPixel(x, y);
  return pixel ? *pixel : 0;
}

void CTgBitmap::SetPixel(int x, int y, uint32_t pixel) {
  if (uint32_t* found = FindPixel(x, y)) *found = pixel;
}

void CTgBitmap::Clear() { std::ranges::fill(surface_.pixels(), 0); }

void CTgBitmap::ClearRegion(HRGN region) {
  if (!surface_ || !region) return;
  // Black is all four bytes zero.
  const ScopedDcState state{dc()};
  if (SelectClipRgn(dc(), region) != ERROR) PatBlt(dc(), 0, 0, width(), height(), BLACKNESS);
}

void CTgBitmap::MakeGray() {
  for (uint32_t& pixel : surface_.pixels()) {
    const auto [blue, green, red, alpha] = std::bit_cast<RGBQUAD>(pixel);
    const auto gray = static_cast<BYTE>(
        (kTgRedBrightness * red + kTgGreenBrightness * green + kTgBlueBrightness * blue) / 100);
    pixel = std::bit_cast<uint32_t>(RGBQUAD{gray, gray, gray, alpha});
  }
}

bool CTgBitmap::BlitToDC(HDC dc, int x, int y, int width, int height, int source_x,
                         int source_y) const {
  return surface_ && BitBlt(dc, x, y, width, height, surface_.dc(), source_x, source_y, SRCCOPY);
}

bool CTgBitmap::BlitFromDC(int width, int height, HDC dc, int x, int y) {
  return surface_ && BitBlt(surface_.dc(), 0, 0, width, height, dc, x, y, SRCCOPY);
}

bool CTgBitmap::AlphaBlendTo(HDC dc, const RECT& destination, RECT source, BYTE alpha) const {
  source.right = std::min<LONG>(source.right, width());
  source.bottom = std::min<LONG>(source.bottom, height());
  if (TgIsEmpty(source) || TgIsEmpty(destination)) return true;
  return Blend(dc, destination, surface_.dc(), source, alpha);
}

bool CTgBitmap::BlendFrom(const CTgBitmap& source, SIZE destination_size, SIZE source_size) {
  return Blend(dc(), TgRectOf(destination_size), source.dc(), TgRectOf(source_size), kTgOpaque);
}

void CTgBitmap::DrawNineGrid(const RECT& destination, const RECT& source, HDC dc,
                             const TgMargins& margins, BYTE alpha) const {
  TgDrawNineGrid({destination, margins}, {source, margins}, [&](const RECT& to, const RECT& from) {
    Blend(dc, to, surface_.dc(), from, alpha);
  });
}

bool CTgBitmap::UpdateLayered(HWND window, HDC screen_dc, BYTE alpha) const {
  RECT bounds;
  return GetWindowRect(window, &bounds) && UpdateLayered(window, screen_dc, alpha, bounds);
}

bool CTgBitmap::UpdateLayered(HWND window, HDC screen_dc, BYTE alpha, const RECT& bounds) const {
  if (!surface_) return false;
  POINT position{bounds.left, bounds.top};
  SIZE window_size = TgSizeOf(bounds);
  POINT origin{};
  BLENDFUNCTION blend = PerPixelBlend(alpha);
  return UpdateLayeredWindow(window, screen_dc, &position, &window_size, dc(), &origin, 0, &blend,
                             ULW_ALPHA);
}
