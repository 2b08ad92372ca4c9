#pragma once

#include "tgwin/pools/image_pools.h"
#include "tgwin/skins/skin.h"

// A GDI bitmap, perhaps a strip of sub-images, and the way it is laid over the background.
struct CTgImage {
  enum class Mode { kCopy, kMask, kAlpha };

  SIZE size() const;

  // The whole bitmap for kTgNoSubImage.
  RECT GetSubImage(int index) const;

  // At its natural size.
  void DrawIndex(HDC dc, int x, int y, int index) const;

  void DrawStretched(HDC dc, const RECT& destination, const RECT& source) const;

  TgSharedBitmap bitmap;
  int sub_image_width = 0;
  Mode mode = Mode::kCopy;
  COLORREF mask_color = RGB(0xFF, 0, 0xFF);
};

// An image list: the state is the index of the sub-image, drawn at the rectangle's top-left corner.
class CTgImageSkin : public CTgSkinBase {
 public:
  static constexpr char kTag[] = "imglst";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;
  void Draw(HDC dc, const RECT& rect, int state) override;
  SIZE GetSize() const override;
  bool IgnoreState() const override { return image_.sub_image_width == 0; }
  bool PrepareImage() override;

 protected:
  const CTgImage& image() const { return image_; }

 private:
  CTgImage image_;
  UINT id_ = 0;
  int stretched_width_ = 0;
  int stretched_height_ = 0;
  bool prepared_ = false;
};

// A frame: one column and one row of the bitmap are stretched, and the middle is a plain colour.
class CTgSkinImgFrame : public CTgImageSkin {
 public:
  static constexpr char kTag[] = "imgframe";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;
  void Draw(HDC dc, const RECT& rect, int state) override;
  SIZE GetSize() const override { return {}; }
  void DrawStretched(HDC dc, const RECT& rect, int state, bool, BYTE) override {
    Draw(dc, rect, state);
  }

 private:
  static constexpr unsigned kTopSide = 1;
  static constexpr unsigned kBottomSide = 4;
  static constexpr unsigned kLeftSide = 8;
  static constexpr unsigned kRightSide = 32;
  static constexpr unsigned kAllSides = kTopSide | kBottomSide | kLeftSide | kRightSide;

  COLORREF background_ = kTgNoColor;
  int stretched_column_ = 0;
  int stretched_row_ = 0;
  unsigned sides_ = kAllSides;
};

// A bar of two caps and one stretched column. The state bits choose the sub-image.
class CTgSkinImgHorzExtend : public CTgImageSkin {
 public:
  static constexpr char kTag[] = "imghorzex";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;
  void Draw(HDC dc, const RECT& rect, int state) override;
  SIZE GetSize() const override { return {0, image().size().cy}; }
  void DrawStretched(HDC dc, const RECT& rect, int state, bool, BYTE) override {
    Draw(dc, rect, state);
  }

 private:
  int stretched_column_ = 0;
};
