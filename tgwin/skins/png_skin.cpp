#include "tgwin/skins/png_skin.h"

#include <cmath>

#include "tgwin/dpi/dpi.h"
#include "tgwin/graphics/images.h"
#include "tgwin/graphics/nine_grid.h"
#include "tgwin/graphics/sub_images.h"
#include "tgwin/skins/skin_values.h"

namespace {

constexpr Gdiplus::RotateFlipType kUnturned = Gdiplus::RotateNoneFlipNone;
constexpr Gdiplus::RotateFlipType kMirrored = Gdiplus::RotateNoneFlipX;
constexpr int kOwnWidth = 0;

TgMargins ScaleMargins(const TgMargins& margins, double factor) {
  return {TgScaleBy(margins.left, factor), TgScaleBy(margins.top, factor),
          TgScaleBy(margins.right, factor), TgScaleBy(margins.bottom, factor)};
}

// Along a side that is too short for its two margins, the picture is stretched as a whole.
void DropMarginsThatDoNotFit(TgGrid& destination, TgGrid& source) {
  const RECT centre = TgInset(destination.rect, destination.margins);
  for (TgMargins* margins : {&destination.margins, &source.margins}) {
    if (TgWidth(centre) <= 0) margins->left = margins->right = 0;
    if (TgHeight(centre) <= 0) margins->top = margins->bottom = 0;
  }
}

}  // namespace

HRESULT CTgPngSkin::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"fliptype", AsNumber(flip_type_), kTgStored},
      {"wantimgwidth", AsImageLength(wanted_width_), kTgStored},
  };
  const HRESULT base_answer = CTgSkinBase::SetAttribute(name, value, loading);
  return TgSetAttribute(layout_.SetAttribute(base_answer, name, value), attributes, name, value);
}

bool CTgPngSkin::PrepareImage() {
  if (!image_) {
    image_ = TgPngPool::Instance().GetImage(layout_.id);
    dpi_image_ = TgPngPool::Instance().GetDpiImage(layout_.id, dpi_image_rate_);
  }
  return image_ != nullptr;
}

SIZE CTgPngSkin::GetSize() const {
  return image_ ? TgSubImageSize(TgImageSize(*image_), layout_.sub_image_width) : SIZE{};
}

void CTgPngSkin::Draw(HDC dc, const RECT& rect, int state) {
  if (!PrepareCopy(GetTurn(), kOwnWidth)) return;
  DrawCopy(dc, rect, state, TgPictureLayout::Height::kNatural);
}

void CTgPngSkin::DrawSized(HDC dc, const RECT& rect, int index, bool fit) {
  if (!PrepareCopy(GetTurn(), wanted_width_)) return;
  DrawCopy(dc, rect, index,
           fit ? TgPictureLayout::Height::kFitted : TgPictureLayout::Height::kNatural);
}

void CTgPngSkin::DrawCopy(HDC dc, const RECT& rect, int index,
                          TgPictureLayout::Height height) const {
  TgPictureLayout layout = layout_;
  layout.sub_image_width = copy_sub_image_width_;
  layout.Paint(dc, rect, copy_.size(), index, height, [&](const RECT& to, const RECT& from) {
    copy_.AlphaBlendTo(dc, to, from, kTgOpaque);
  });
}

void CTgPngSkin::DrawNineGridBlend(HDC dc, int index, const RECT& destination,
                                   const TgMargins& margins, BYTE alpha) {
  if (!PrepareCopy(GetTurn(), wanted_width_)) return;
  const RECT source = IgnoreState() ? TgRectOf(copy_.size())
                                    : TgSubImageAt(copy_.size(), copy_sub_image_width_,
                                                   TgWrapSubImage(index, copy_sub_image_count_));
  copy_.DrawNineGrid(destination, source, dc, margins, alpha);
}

void CTgPngSkin::DrawStretched(HDC dc, const RECT& rect, int state, bool dpi_scaled, BYTE alpha) {
  if (!image_ || TgIsEmpty(rect)) return;
  const int index = state == kTgNoSubImage ? 0 : state;
  const float scale = dpi_scaled ? TgDpi::Instance().GetScale() : 1;
  if (scale != 1) return DrawScaled(dc, rect, index, scale, alpha);

  if (!PrepareCopy(kUnturned, kOwnWidth)) return;
  const RECT source = TgInset(TgSubImageRect(copy_.size(), copy_sub_image_count_, index),
                              {.left = layout_.left, .top = layout_.top});
  TgDrawNineGrid(
      {rect, layout_.margins}, {source, layout_.margins},
      [&](const RECT& to, const RECT& from) { copy_.AlphaBlendTo(dc, to, from, alpha); });
}

void CTgPngSkin::DrawScaled(HDC dc, const RECT& rect, int index, double scale, BYTE alpha) {
  Gdiplus::Image* image = dpi_image_ ? dpi_image_.get() : image_.get();
  const double rate = dpi_image_ ? dpi_image_rate_ : 1;
  const SIZE size = TgImageSize(*image);
  const int count = TgCountSubImages(size.cx, TgScaleBy(layout_.sub_image_width, rate));
  RECT cell = TgSubImageRect(size, count, index);
  OffsetRect(&cell, TgScaleBy(layout_.left, rate), TgScaleBy(layout_.top, rate));
  const RECT bounds = TgRectOf(size);
  if (alpha == 0 || !IntersectRect(&cell, &cell, &bounds)) return;
  if (count > 1) {
    image = &GetCutImage(*image, cell);
    cell = TgRectOf(TgSizeOf(cell));
  }

  TgGrid destination{rect, ScaleMargins(layout_.margins, scale)};
  TgGrid source{cell, ScaleMargins(layout_.margins, rate)};
  DropMarginsThatDoNotFit(destination, source);

  Gdiplus::Graphics graphics{dc};
  graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBilinear);
  // A pixel that lies exactly on the edge between two cells can be lost to rounding, as a seam.
  constexpr float kEdgeClearance = 0.25f;
  graphics.TranslateTransform(-kEdgeClearance, -kEdgeClearance);
  Gdiplus::ImageAttributes attributes;
  TgKeepEdgesSolid(attributes);
  if (alpha < kTgOpaque) TgSetOpacity(attributes, static_cast<float>(alpha) / kTgOpaque);
  TgDrawNineGrid(destination, source, [&](const RECT& to, const RECT& from) {
    if (TgContains(cell, from)) TgDrawImage(graphics, *image, to, from, &attributes);
  });
}

void CTgPngSkin::DrawImageF(Gdiplus::Graphics& graphics, const RECT& destination,
                            const RECT& source, const Gdiplus::ImageAttributes* attributes) {
  if (Gdiplus::Image* image = GetTurnedImage(GetMirroring())) {
    TgDrawImage(graphics, *image, destination, source, attributes);
  }
}

void CTgPngSkin::DrawWithGraphics(Gdiplus::Graphics& graphics, const RECT& destination,
                                  const RECT& source) {
  DrawImageF(graphics, destination, source, nullptr);
}

void CTgPngSkin::DrawPart(HDC dc, const RECT& destination, const RECT& source) {
  if (!image_) return;
  Gdiplus::Graphics graphics{dc};
  DrawWithGraphics(graphics, destination, source);
}

void CTgPngSkin::DrawParallelogram(HDC dc, const std::array<POINT, 3>& corners,
                                   const RECT& source) {
  Gdiplus::Image* image = GetTurnedImage(GetMirroring());
  if (!image || TgIsEmpty(source)) return;
  std::array<Gdiplus::Point, 3> points;
  std::ranges::transform(corners, points.begin(),
                         [](POINT corner) { return Gdiplus::Point(corner.x, corner.y); });
  Gdiplus::Graphics{dc}.DrawImage(image, points.data(), points.size(), source.left, source.top,
                                  TgWidth(source), TgHeight(source), Gdiplus::UnitPixel);
}

void CTgPngSkin::DrawAlpha(HDC dc, const RECT& destination, const RECT& source, BYTE alpha) {
  const CTgBitmap rendered = Render(TgSizeOf(destination), source);
  rendered.AlphaBlendTo(dc, destination, TgRectOf(rendered.size()), alpha);
}

void CTgPngSkin::DrawTiled(HDC dc, const RECT& rect) {
  if (!image_) return;
  Gdiplus::Graphics graphics{dc};
  TgPaintTiles(dc, rect, TgImageSize(*image_),
               [&](const RECT& to, const RECT& from) { DrawWithGraphics(graphics, to, from); });
}

void CTgPngSkin::DrawGray(HDC dc, const RECT& destination, const RECT& source) {
  if (!image_) return;
  if (!gray_ || !EqualRect(&source, &gray_source_)) {
    gray_ = Render(TgSizeOf(destination), source);
    gray_.MakeGray();
    gray_source_ = source;
  }
  gray_.AlphaBlendTo(dc, destination, TgRectOf(gray_.size()), kTgOpaque);
}

void CTgPngSkin::DrawMirrored(HDC dc, const RECT& rect) {
  Gdiplus::Image* image = GetTurnedImage(kMirrored);
  if (!image) return;
  Gdiplus::Graphics graphics{dc};
  TgDrawImage(graphics, *image, rect, TgRectOf(TgImageSize(*image)));
}

Gdiplus::RotateFlipType CTgPngSkin::GetTurn() const {
  if (layout_.flipped) return kMirrored;
  const bool known = flip_type_ >= kUnturned && flip_type_ <= Gdiplus::Rotate270FlipX;
  return known ? static_cast<Gdiplus::RotateFlipType>(flip_type_) : kUnturned;
}

Gdiplus::RotateFlipType CTgPngSkin::GetMirroring() const {
  return layout_.flipped ? kMirrored : kUnturned;
}

Gdiplus::Image* CTgPngSkin::GetTurnedImage(Gdiplus::RotateFlipType turn) {
  if (!image_ || turn == kUnturned) return image_.get();
  std::unique_ptr<Gdiplus::Image>& turned = turned_images_[turn];
  if (!turned) {
    turned = TgCutImage(*image_, TgRectOf(TgImageSize(*image_)));
    turned->RotateFlip(turn);
  }
  return turned.get();
}

bool CTgPngSkin::PrepareCopy(Gdiplus::RotateFlipType turn, int width) {
  if (copy_) return true;
  Gdiplus::Image* image = GetTurnedImage(turn);
  const int own_width = image ? TgImageSize(*image).cx : 0;
  if (own_width == 0) return false;
  copy_sub_image_count_ = TgCountSubImages(own_width, layout_.sub_image_width);
  copy_sub_image_width_ = layout_.sub_image_width;
  if (width == kOwnWidth || width == own_width) return copy_.FromImage(*image);

  // A quotient that was rounded down would make the copy one pixel too narrow.
  const double scale = std::nextafter(static_cast<double>(width) / own_width, INFINITY);
  if (!copy_.FromImageScaled(*image, scale, layout_.sub_image_width)) return false;
  if (!IgnoreState()) copy_sub_image_width_ = copy_.width() / copy_sub_image_count_;
  return true;
}

Gdiplus::Image& CTgPngSkin::GetCutImage(Gdiplus::Image& image, const RECT& cell) {
  auto& cut = cut_images_[{&image, cell.left, cell.top, cell.right, cell.bottom}];
  if (!cut) cut = TgCutImage(image, cell);
  return *cut;
}

CTgBitmap CTgPngSkin::Render(SIZE size, const RECT& source) {
  CTgBitmap bitmap;
  if (bitmap.CreateDib(size.cx, size.cy)) DrawPart(bitmap.dc(), TgRectOf(size), source);
  return bitmap;
}
