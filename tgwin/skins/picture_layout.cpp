#include "tgwin/skins/picture_layout.h"

#include <algorithm>

#include "tgwin/graphics/sub_images.h"
#include "tgwin/skins/skin_values.h"

namespace {

using Height = TgPictureLayout::Height;

// Calls paint(x, y) for the tiles of `area` that can be seen, so that a huge area costs no more
// than the screen does.
void ForEachVisibleTile(HDC dc, const RECT& area, SIZE tile,
                        const std::function<void(int x, int y)>& paint) {
  RECT visible;
  if (tile.cx <= 0 || tile.cy <= 0 || GetClipBox(dc, &visible) == ERROR ||
      !IntersectRect(&visible, &visible, &area)) {
    return;
  }
  const int first_x = visible.left - (visible.left - area.left) % tile.cx;
  const int first_y = visible.top - (visible.top - area.top) % tile.cy;
  for (int y = first_y; y < visible.bottom; y += tile.cy) {
    for (int x = first_x; x < visible.right; x += tile.cx) paint(x, y);
  }
}

// One drawing of a picture that has no sub-images.
struct Drawing {
  // A side column, or in its absence a band across the rectangle.
  void PaintLeftOrTop() const {
    if (margins.left > 0) {
      PaintUnstretched({rect.left, rect.top}, layout.left, layout.top, margins.left, row_height());
    } else if (margins.top > 0) {
      PaintUnstretched({rect.left, rect.top}, layout.left, layout.top, TgWidth(rect), margins.top);
    }
  }

  void PaintRightOrBottom() const {
    if (margins.right > 0) {
      PaintUnstretched({rect.right - margins.right, rect.top}, picture.cx - margins.right,
                       layout.top, margins.right, row_height());
    } else if (margins.bottom > 0) {
      PaintUnstretched({rect.left, rect.bottom - margins.bottom}, layout.left,
                       picture.cy - margins.bottom, TgWidth(rect), margins.bottom);
    }
  }

  void PaintMiddle() const {
    if (margins.top > 0 || margins.bottom > 0) {
      const RECT shown = TgRectAt(layout.left, layout.top, std::min<int>(picture.cx, TgWidth(rect)),
                                  std::min<int>(picture.cy, TgHeight(rect)));
      paint(TgInset(rect, margins), TgInset(shown, margins));
    } else if (layout.tiled_middle) {
      PaintTiledStrip();
    } else {
      PaintStretchedStrip();
    }
  }

  void PaintTiledStrip() const {
    const RECT middle = TgInset(rect, margins);
    ForEachVisibleTile(dc, middle, {strip_width(), TgHeight(rect)}, [&](int x, int y) {
      PaintUnstretched({x, y}, layout.left + margins.left, layout.top,
                       std::min<int>(strip_width(), middle.right - x), TgHeight(rect));
    });
  }

  void PaintStretchedStrip() const {
    RECT middle = TgInset(rect, margins);
    SIZE strip{strip_width(), picture.cy};
    if (height == Height::kNatural) {
      strip.cy = row_height();
      middle.bottom = middle.top + row_height();
    } else if (height == Height::kOfTheRectangle) {
      strip = {std::min(strip_width(), TgWidth(rect)), row_height()};
    }
    paint(middle, TgRectAt(layout.left + margins.left, layout.top, strip.cx, strip.cy));
  }

  // The painter cuts a source that reaches past the picture, which stretches what is left of it.
  void PaintUnstretched(POINT at, int source_x, int source_y, int width, int rows) const {
    paint(TgRectAt(at.x, at.y, width, rows), TgRectAt(source_x, source_y, width, rows));
  }

  int strip_width() const { return picture.cx - margins.left - margins.right; }

  int row_height() const {
    if (height == Height::kOfTheRectangle) return TgHeight(rect);
    return std::min<int>(TgHeight(rect), picture.cy);
  }

  const TgPictureLayout& layout;
  HDC dc;
  RECT rect;
  SIZE picture;
  Height height;
  const TgPiecePainter& paint;
  const TgMargins& margins = layout.margins;
};

}  // namespace

HRESULT TgPictureLayout::SetBasicAttribute(HRESULT base_answer, std::string_view name,
                                           std::string_view value) {
  const TgAttribute attributes[] = {
      {"src", AsNumber(id), kTgStored},
      {"subwidth", AsImageLength(sub_image_width), kTgStored},
      {"left", AsImageLength(left), kTgStored},
      {"top", AsImageLength(top), kTgStored},
      {"margin_left", AsImageLength(margins.left), kTgStored},
      {"margin_right", AsImageLength(margins.right), kTgStored},
  };
  return TgSetAttribute(base_answer, attributes, name, value);
}

HRESULT TgPictureLayout::SetAttribute(HRESULT base_answer, std::string_view name,
                                      std::string_view value) {
  const TgAttribute attributes[] = {
      {"margin_top", AsImageLength(margins.top), kTgStored},
      {"margin_bottom", AsImageLength(margins.bottom), kTgStored},
      {"flip", AsNumber(flipped), kTgStored},
      {"middle_tile", AsNumber(tiled_middle), kTgStored},
  };
  return TgSetAttribute(SetBasicAttribute(base_answer, name, value), attributes, name, value);
}

void TgPictureLayout::Paint(HDC dc, const RECT& rect, SIZE picture, int index, Height height,
                            const TgPiecePainter& paint) const {
  if (sub_image_width > 0) {
    const int count = picture.cx / sub_image_width;
    const RECT source =
        TgSubImageAt(picture, sub_image_width, count > 0 ? TgWrapSubImage(index, count) : index);
    const RECT natural = TgRectAt(rect.left, rect.top, sub_image_width, picture.cy);
    return paint(height == Height::kFitted ? rect : natural, source);
  }
  if (TgIsEmpty(rect)) return;
  const Drawing drawing{*this, dc, rect, picture, height, paint};
  drawing.PaintLeftOrTop();
  drawing.PaintMiddle();
  drawing.PaintRightOrBottom();
}

void TgPaintTiles(HDC dc, const RECT& rect, SIZE picture, const TgPiecePainter& paint) {
  ForEachVisibleTile(dc, rect, picture, [&](int x, int y) {
    const RECT tile = TgRectAt(x, y, picture.cx, picture.cy);
    if (tile.right <= rect.right && tile.bottom <= rect.bottom) paint(tile, TgRectOf(picture));
  });
}
