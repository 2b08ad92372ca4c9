#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

#include "common/win/gdi.h"

enum class DibRows { kTopDown, kBottomUp };

// A 32-bit bitmap, selected into a memory device context of its own. It starts out
// transparent black, and is empty when the size is not positive or the system refuses it.
class DibSurface {
 public:
  DibSurface() = default;
  DibSurface(int width, int height, DibRows rows = DibRows::kTopDown);
  DibSurface(DibSurface&& other) noexcept { Swap(other); }
  DibSurface& operator=(DibSurface&& other) noexcept {
    DibSurface(std::move(other)).Swap(*this);
    return *this;
  }

  explicit operator bool() const { return pixels_ != nullptr; }
  HDC dc() const { return dc_.get(); }
  HBITMAP bitmap() const { return bitmap_.get(); }
  int width() const { return size_.cx; }
  int height() const { return size_.cy; }

  // 0xAARRGGBB, row by row, with all GDI drawing so far in them.
  std::span<uint32_t> pixels() const;

 private:
  void Swap(DibSurface& other) noexcept;

  UniqueBitmap bitmap_;
  UniqueMemoryDc dc_;  // Deleted first, which deselects the bitmap.
  uint32_t* pixels_ = nullptr;
  SIZE size_{};
};
