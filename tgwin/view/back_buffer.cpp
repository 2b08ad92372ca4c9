/*
 * Keeps a bitmap and repaints its stale part on demand: marks collect in a region, or in a flag
 * for the whole bitmap, and Refresh clips the painter to them.
 */
#include "tgwin/view/back_buffer.h"

#include <utility>

#include "tgwin/pools/font_pool.h"

bool TgBackBuffer::Resize(SIZE size) {
  MarkAllStale();
  if (bitmap_ && bitmap_.width() == size.cx && bitmap_.height() == size.cy) return false;
  bitmap_.CreateDib(size.cx, size.cy);
  return true;
}

void TgBackBuffer::MarkStale(const RECT& rect) {
  if (all_stale_) return;
  UniqueRegion added{CreateRectRgnIndirect(&rect)};
  // Without a region to record the part, repainting everything still covers it.
  if (!added) return MarkAllStale();
  if (stale_region_) {
    CombineRgn(stale_region_.get(), stale_region_.get(), added.get(), RGN_OR);
  } else {
    stale_region_ = std::move(added);
  }
}

void TgBackBuffer::MarkAllStale() {
  all_stale_ = true;
  stale_region_.reset();
}

void TgBackBuffer::Refresh(bool has_alpha, const Painter& paint) {
  if (!bitmap_ || (!all_stale_ && !stale_region_)) return;
  // Null when all is stale, which SelectClipRgn takes as no clipping.
  const UniqueRegion clip = std::move(stale_region_);
  // Without alpha, a partial repaint starts on the old pixels, so the painter has to cover them.
  if (std::exchange(all_stale_, false)) {
    bitmap_.Clear();
  } else if (has_alpha) {
    bitmap_.ClearRegion(clip.get());
  }

  const HDC dc = bitmap_.dc();
  const ScopedDcState state{dc};
  SelectObject(dc, TgFontPool::Instance().GetFont(kTgBaseFont, /*scaled=*/false));
  SetBkMode(dc, TRANSPARENT);
  SelectClipRgn(dc, clip.get());
  paint(dc, clip.get());

  // Otherwise a control that asks for a redraw as it paints would keep the window painting.
  stale_region_.reset();
}
