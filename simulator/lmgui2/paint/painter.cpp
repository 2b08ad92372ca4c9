#include "simulator/lmgui2/paint/painter.h"

#include <algorithm>
#include <optional>

#include "simulator/lmgui2/paint/pixels.h"

namespace sim {
namespace {

// Nothing when the whole area is covered.
std::optional<Mask> CoverageOf(const Drawing& drawing, const RECT& area) {
  if (drawing.figure.FillsItsBounds() && drawing.clips.empty() && !drawing.glyphs) return {};
  Mask mask{area, kFullyCovered};
  if (const Mask* glyphs = drawing.glyphs.get()) {
    const auto [origin_x, origin_y] = drawing.glyph_origin;
    for (int y = area.top; y < area.bottom; ++y) {
      std::copy_n(&glyphs->values[glyphs->IndexOf(area.left - origin_x, y - origin_y)],
                  mask.width(), &mask.values[mask.IndexOf(area.left, y)]);
    }
  } else if (!drawing.figure.FillsItsBounds()) {
    drawing.figure.CutMask(mask);
  }
  for (const Figure& clip : drawing.clips) clip.CutMask(mask);
  return mask;
}

// Reads an image that is turned or stretched, between its pixels.
class Resampler {
 public:
  Resampler(const Image& image, const Figure& figure) : image_(image) {
    Box box = figure.box;
    if (figure.FillsItsBounds()) {
      const RECT snapped = figure.Bounds();
      box = {float(snapped.left), float(snapped.top), float(snapped.right), float(snapped.bottom)};
    } else {
      from_page_ = figure.placement.Inverse();
    }
    from_page_ = Transform::Translation(-box.left, -box.top) * from_page_;
    scale_ = {image.width / (box.right - box.left), image.height / (box.bottom - box.top)};
  }

  uint32_t operator()(int x, int y) const {
    // Where several of the image's pixels fall into one, a single look would skip most of them.
    if (scale_.x <= 1 && scale_.y <= 1) return Look(x + 0.5f, y + 0.5f);
    constexpr uint32_t kHalf = 0x80;
    return Mix(Mix(Look(x + 0.25f, y + 0.25f), Look(x + 0.75f, y + 0.25f), kHalf),
               Mix(Look(x + 0.25f, y + 0.75f), Look(x + 0.75f, y + 0.75f), kHalf), kHalf);
  }

 private:
  // The two pixels around a position on one axis, and the second one's share.
  struct Between {
    Between(float position, int length) {
      position = std::clamp(LimitCoordinate(position) - 0.5f, 0.0f, length - 1.0f);
      first = static_cast<int>(position);
      second = std::min(first + 1, length - 1);
      share = static_cast<uint32_t>((position - first) * kWholeShare);
    }

    int first;
    int second;
    uint32_t share;
  };

  uint32_t Look(float page_x, float page_y) const {
    const Point point = from_page_.Apply(Point{page_x, page_y});
    const Between x{point.x * scale_.x, image_.width};
    const Between y{point.y * scale_.y, image_.height};
    const auto along = [&](int row) {
      const uint32_t* pixels = &image_.pixels[size_t(row) * image_.width];
      return Mix(pixels[x.first], pixels[x.second], x.share);
    };
    return Mix(along(y.first), along(y.second), y.share);
  }

  const Image& image_;
  Transform from_page_;
  Point scale_;
};

// Blends `source(x, y)` onto the area.
template <typename Source>
void Blend(const DibSurface& surface, const RECT& area, const Drawing& drawing,
           const Source& source) {
  const std::optional<Mask> mask = CoverageOf(drawing, area);
  const uint32_t opacity = drawing.opacity;
  const int width = area.right - area.left;
  uint32_t* const pixels = surface.pixels().data();
  for (int y = area.top; y < area.bottom; ++y) {
    uint32_t* row = pixels + size_t(y) * surface.width() + area.left;
    const uint8_t* coverage = mask ? &mask->values[mask->IndexOf(area.left, y)] : nullptr;
    for (int x = 0; x < width; ++x) {
      const uint32_t share = coverage ? Scale(coverage[x], opacity) : opacity;
      if (share == 0) continue;
      const uint32_t pixel = source(area.left + x, y);
      BlendOver(row[x], share == kWholeShare ? pixel : Scale(pixel, share));
    }
  }
}

void PaintImage(const DibSurface& surface, const RECT& area, const Drawing& drawing) {
  const Image& image = *drawing.image;
  const RECT place = drawing.figure.Bounds();
  if (!drawing.figure.FillsItsBounds() || place.right - place.left != image.width ||
      place.bottom - place.top != image.height) {
    return Blend(surface, area, drawing, Resampler{image, drawing.figure});
  }
  Blend(surface, area, drawing,
        [pixels = image.pixels.data(), width = size_t(image.width), place](int x, int y) {
          return pixels[(y - place.top) * width + (x - place.left)];
        });
}

}  // namespace

bool Drawing::operator==(const Drawing& other) const {
  return EqualRect(&bounds, &other.bounds) && colour == other.colour && opacity == other.opacity &&
         image == other.image && glyphs == other.glyphs && glyph_origin.x == other.glyph_origin.x &&
         glyph_origin.y == other.glyph_origin.y && figure == other.figure && clips == other.clips;
}

void Fill(const DibSurface& surface, const RECT& area, uint32_t colour) {
  uint32_t* const pixels = surface.pixels().data();
  for (int y = area.top; y < area.bottom; ++y) {
    std::fill_n(pixels + size_t(y) * surface.width() + area.left, area.right - area.left, colour);
  }
}

void Paint(const DibSurface& surface, const RECT& area, const Drawing& drawing) {
  RECT part;
  if (drawing.opacity == 0 || !IntersectRect(&part, &area, &drawing.bounds)) return;
  if (drawing.image) return PaintImage(surface, part, drawing);
  if (drawing.colour == 0) return;
  Blend(surface, part, drawing, [colour = drawing.colour](int, int) { return colour; });
}

}  // namespace sim
