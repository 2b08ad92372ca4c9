#include "common/win/dib.h"

DibSurface::DibSurface(int width, int height, DibRows rows) {
  if (width <= 0 || height <= 0) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = rows == DibRows::kTopDown ? -height : height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  UniqueBitmap bitmap{CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0)};
  UniqueMemoryDc dc{CreateCompatibleDC(nullptr)};
  if (!bitmap || !dc) return;

  SelectObject(dc.get(), bitmap.get());
  bitmap_ = std::move(bitmap);
  dc_ = std::move(dc);
  pixels_ = static_cast<uint32_t*>(bits);
  size_ = {width, height};
}

std::span<uint32_t> DibSurface::pixels() const {
  GdiFlush();
  return {pixels_, static_cast<size_t>(size_.cx) * size_.cy};
}

void DibSurface::Swap(DibSurface& other) noexcept {
  std::swap(bitmap_, other.bitmap_);
  std::swap(dc_, other.dc_);
  std::swap(pixels_, other.pixels_);
  std::swap(size_, other.size_);
}
