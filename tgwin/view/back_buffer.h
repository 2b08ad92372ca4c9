#pragma once

#include <windows.h>

#include <functional>

#include "common/win/gdi.h"
#include "tgwin/graphics/bitmap.h"

// The picture of a window's client area, and what of it is out of date.
class TgBackBuffer {
 public:
  // Draws into `dc`, which is clipped to `clip`. A null region stands for everything.
  using Painter = std::function<void(HDC dc, HRGN clip)>;

  // Makes a new bitmap unless there is one of that size, and answers whether it did.
  bool Resize(SIZE size);
  void Release() { bitmap_.Release(); }

  void MarkStale(const RECT& rect);
  void MarkAllStale();

  // Has what is stale painted again. A full redraw always starts from transparent black; a partial
  // one only when the window shows the picture's alpha.
  void Refresh(bool has_alpha, const Painter& paint);

  CTgBitmap& bitmap() { return bitmap_; }

 private:
  CTgBitmap bitmap_;
  bool all_stale_ = true;
  UniqueRegion stale_region_;  // Null while everything or nothing is stale.
};
