#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "common/win/dib.h"
#include "common/win/gdi_plus.h"
#include "tgwin/graphics/geometry.h"

inline constexpr BYTE kTgOpaque = 255;

constexpr BYTE TgToAlpha(int number) { return std::clamp<int>(number, 0, kTgOpaque); }

// A 32-bit memory bitmap with premultiplied alpha. An empty one draws nothing.
class CTgBitmap {
 public:
  // Each replaces what the bitmap held, and leaves it empty on failure.
  bool CreateDib(int width, int height);
  bool FromImage(Gdiplus::Image& image);

  // Scales the sub-images of a strip one by one, so that they stay equally wide and do not bleed
  // into each other. A width of 0 means one image.
  bool FromImageScaled(Gdiplus::Image& image, double scale, int sub_image_width);

  void Release() { surface_ = {}; }

  explicit operator bool() const { return static_cast<bool>(surface_); }
  int width() const { return surface_.width(); }
  int height() const { return surface_.height(); }
  SIZE size() const { return {width(), height()}; }

  // For drawing on the bitmap, which is always selected into it. Leave its state as you found it
  // (ScopedDcState).
  HDC dc() const { return surface_.dc(); }

  // 0xAARRGGBB, counted from the top-left corner. Outside the bitmap: 0, and no change.
  uint32_t GetPixel(int x, int y) const;
  void SetPixel(int x, int y, uint32_t pixel);

  // Make all pixels, or those in the region, transparent black.
  void Clear();
  void ClearRegion(HRGN region);

  // Takes the colour out of every pixel and keeps its alpha.
  void MakeGray();

  // Plain copies.
  bool BlitToDC(HDC dc, int x, int y, int width, int height, int source_x, int source_y) const;
  bool BlitFromDC(int width, int height, HDC dc, int x, int y);
  bool DrawTo(HDC dc) const { return BlitToDC(dc, 0, 0, width(), height(), 0, 0); }

  // Stretches what lies inside the bitmap of `source`. True also when there was nothing to draw.
  bool AlphaBlendTo(HDC dc, const RECT& destination, RECT source, BYTE alpha) const;

  // Blends the top-left part of another bitmap onto the top-left part of this one.
  bool BlendFrom(const CTgBitmap& source, SIZE destination_size, SIZE source_size);

  // Keeps the corners' size and stretches the rest.
  void DrawNineGrid(const RECT& destination, const RECT& source, HDC dc, const TgMargins& margins,
                    BYTE alpha) const;

  // Makes the bitmap the picture of a layered window, which stays in place or goes to `bounds`.
  bool UpdateLayered(HWND window, HDC screen_dc, BYTE alpha) const;
  bool UpdateLayered(HWND window, HDC screen_dc, BYTE alpha, const RECT& bounds) const;

 private:
  uint32_t* FindPixel(int x, int y) const;

  DibSurface surface_;
};
