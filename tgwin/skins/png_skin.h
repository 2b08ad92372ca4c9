#pragma once

#include <map>
#include <memory>
#include <tuple>

#include "tgwin/pools/image_pools.h"
#include "tgwin/skins/picture_layout.h"
#include "tgwin/skins/skin.h"

// A PNG image, with every drawing operation. The state is the index of a sub-image.
class CTgPngSkin : public CTgSkinBase {
 public:
  static constexpr char kTag[] = "png";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

  void DrawSized(HDC dc, const RECT& rect, int index, bool fit) override;
  void Draw(HDC dc, const RECT& rect, int state) override;
  void DrawImageF(Gdiplus::Graphics& graphics, const RECT& destination, const RECT& source,
                  const Gdiplus::ImageAttributes* attributes) override;
  void DrawParallelogram(HDC dc, const std::array<POINT, 3>& corners, const RECT& source) override;
  void DrawAlpha(HDC dc, const RECT& destination, const RECT& source, BYTE alpha) override;
  void DrawPart(HDC dc, const RECT& destination, const RECT& source) override;
  void DrawTiled(HDC dc, const RECT& rect) override;
  void DrawGray(HDC dc, const RECT& destination, const RECT& source) override;
  void DrawMirrored(HDC dc, const RECT& rect) override;
  SIZE GetSize() const override;
  bool IgnoreState() const override { return layout_.sub_image_width == 0; }
  bool PrepareImage() override;
  void DrawStretched(HDC dc, const RECT& rect, int state, bool dpi_scaled, BYTE alpha) override;
  void DrawNineGridBlend(HDC dc, int index, const RECT& destination, const TgMargins& margins,
                         BYTE alpha) override;
  void DrawWithGraphics(Gdiplus::Graphics& graphics, const RECT& destination,
                        const RECT& source) override;

 private:
  // Which turn "flip" and "fliptype" ask of the blending operations, and of the others.
  Gdiplus::RotateFlipType GetTurn() const;
  Gdiplus::RotateFlipType GetMirroring() const;

  // The pooled image is shared, so turning works on copies. Null until the skin is prepared.
  Gdiplus::Image* GetTurnedImage(Gdiplus::RotateFlipType turn);

  // Makes `copy_`, with the turn and the width of the first call. A width of 0 is the image's own.
  bool PrepareCopy(Gdiplus::RotateFlipType turn, int width);

  void DrawCopy(HDC dc, const RECT& rect, int index, TgPictureLayout::Height height) const;
  void DrawScaled(HDC dc, const RECT& rect, int index, double scale, BYTE alpha);
  Gdiplus::Image& GetCutImage(Gdiplus::Image& image, const RECT& cell);

  // `source`, stretched onto a transparent bitmap.
  CTgBitmap Render(SIZE size, const RECT& source);

  TgPictureLayout layout_;
  int flip_type_ = 0;
  int wanted_width_ = 0;

  TgSharedImage image_;
  TgSharedImage dpi_image_;
  double dpi_image_rate_ = 1;

  std::map<Gdiplus::RotateFlipType, std::unique_ptr<Gdiplus::Image>> turned_images_;
  CTgBitmap copy_;
  int copy_sub_image_count_ = 1;
  int copy_sub_image_width_ = 0;
  CTgBitmap gray_;
  RECT gray_source_{};
  std::map<std::tuple<const Gdiplus::Image*, LONG, LONG, LONG, LONG>,
           std::unique_ptr<Gdiplus::Image>>
      cut_images_;
};
