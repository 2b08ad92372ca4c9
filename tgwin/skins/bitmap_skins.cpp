#include "tgwin/skins/bitmap_skins.h"

#include "tgwin/core/state.h"
#include "tgwin/graphics/blits.h"
#include "tgwin/graphics/fills.h"
#include "tgwin/graphics/nine_grid.h"
#include "tgwin/graphics/sub_images.h"
#include "tgwin/skins/skin_values.h"

SIZE CTgImage::size() const { return TgBitmapSize(bitmap.get()); }

RECT CTgImage::GetSubImage(int index) const {
  return index == kTgNoSubImage ? TgRectOf(size()) : TgSubImageAt(size(), sub_image_width, index);
}

void CTgImage::DrawIndex(HDC dc, int x, int y, int index) const {
  const RECT source = GetSubImage(index);
  DrawStretched(dc, TgRectAt(x, y, TgWidth(source), TgHeight(source)), source);
}

void CTgImage::DrawStretched(HDC dc, const RECT& destination, const RECT& source) const {
  switch (mode) {
    case Mode::kCopy:
      return TgCopyBitmap(dc, destination, bitmap.get(), source);
    case Mode::kMask:
      return TgTransparentBlt(dc, destination, bitmap.get(), source, mask_color);
    case Mode::kAlpha:
      return TgAlphaBlendBitmap(dc, destination, bitmap.get(), source);
  }
}

HRESULT CTgImageSkin::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  static constexpr TgWord<CTgImage::Mode> kModes[] = {
      {"none", CTgImage::Mode::kCopy},
      {"mask", CTgImage::Mode::kMask},
      {"alpha", CTgImage::Mode::kAlpha},
  };
  const TgAttribute attributes[] = {
      {"src", AsNumber(id_), kTgStored},
      {"mode", AsOneOf(image_.mode, kModes), kTgStored},
      {"maskcolor", AsColor(image_.mask_color), kTgStored},
      {"subwidth", AsImageLength(image_.sub_image_width), kTgStored},
      {"stretch-x", AsImageLength(stretched_width_), kTgChanged},
      {"stretch-y", AsImageLength(stretched_height_), kTgChanged},
  };
  return TgSetAttribute(CTgSkinBase::SetAttribute(name, value, loading), attributes, name, value);
}

void CTgImageSkin::Draw(HDC dc, const RECT& rect, int state) {
  if (stretched_width_ == 0 || stretched_height_ == 0) {
    image_.DrawIndex(dc, rect.left, rect.top, state);
  } else if (image_.mode != CTgImage::Mode::kAlpha) {
    image_.DrawStretched(dc, TgRectAt(rect.left, rect.top, stretched_width_, stretched_height_),
                         image_.GetSubImage(state));
  }
}

SIZE CTgImageSkin::GetSize() const { return TgSubImageSize(image_.size(), image_.sub_image_width); }

bool CTgImageSkin::PrepareImage() {
  if (!prepared_) image_.bitmap = TgBmpPool::Instance().GetBitmap(id_);
  prepared_ = true;
  return true;
}

HRESULT CTgSkinImgFrame::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  static constexpr TgWord<unsigned> kParts[] = {
      {"all", kAllSides},
      {"top", kAllSides & ~kBottomSide},
      {"middle", kLeftSide | kRightSide},
      {"bottom", kAllSides & ~kTopSide},
      {"left", kAllSides & ~kRightSide},
      {"center", kTopSide | kBottomSide},
      {"right", kAllSides & ~kLeftSide},
  };
  const TgAttribute attributes[] = {
      {"crbg", AsColor(background_), kTgStored},
      {"left", AsImageLength(stretched_column_), kTgStored},
      {"top", AsImageLength(stretched_row_), kTgStored},
      {"part", AsOneOf(sides_, kParts), kTgStored},
  };
  return TgSetAttribute(CTgImageSkin::SetAttribute(name, value, loading), attributes, name, value);
}

void CTgSkinImgFrame::Draw(HDC dc, const RECT& rect, int) {
  const SIZE size = image().size();
  if (stretched_column_ >= size.cx || stretched_row_ >= size.cy || TgIsEmpty(rect)) return;
  const RECT joint = TgRectAt(stretched_column_, stretched_row_, 1, 1);
  const RECT source = {
      (sides_ & kLeftSide) ? 0 : joint.left,
      (sides_ & kTopSide) ? 0 : joint.top,
      (sides_ & kRightSide) ? size.cx : joint.right,
      (sides_ & kBottomSide) ? size.cy : joint.bottom,
  };
  const TgMargins margins = TgMarginsAround(joint, source);
  TgDrawNineGrid(
      {rect, margins}, {source, margins},
      [&](const RECT& to, const RECT& from) { image().DrawStretched(dc, to, from); },
      TgGridCentre::kLeftOut);
  if (background_ != kTgNoColor) TgFillSolid(dc, TgInset(rect, margins), background_);
}

HRESULT CTgSkinImgHorzExtend::SetAttribute(std::string_view name, std::string_view value,
                                           bool loading) {
  const TgAttribute attributes[] = {{"left", AsImageLength(stretched_column_), kTgStored}};
  return TgSetAttribute(CTgImageSkin::SetAttribute(name, value, loading), attributes, name, value);
}

void CTgSkinImgHorzExtend::Draw(HDC dc, const RECT& rect, int state) {
  if (state == kTgNoSubImage) return image().DrawIndex(dc, rect.left, rect.top, kTgNoSubImage);
  const RECT source = image().GetSubImage(IgnoreState() ? kTgNoSubImage : TgFrameOfState(state));
  if (stretched_column_ >= TgWidth(source) || TgIsEmpty(rect)) return;
  const TgMargins caps{.left = stretched_column_, .right = TgWidth(source) - stretched_column_ - 1};
  // The caps never overlap: a bar is at least as wide as its picture.
  const RECT bar =
      TgRectAt(rect.left, rect.top, std::max(TgWidth(rect), TgWidth(source)), TgHeight(source));
  TgDrawNineGrid({bar, caps}, {source, caps},
                 [&](const RECT& to, const RECT& from) { image().DrawStretched(dc, to, from); });
}
