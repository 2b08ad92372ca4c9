#pragma once

#include "tgwin/pools/image_pools.h"
#include "tgwin/skins/picture_layout.h"
#include "tgwin/skins/skin.h"

// A JPG image: a strip of sub-images, or a bar that is stretched between its side margins.
class CTgJpgSkin : public CTgSkinBase {
 public:
  static constexpr char kTag[] = "jpg";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

  void Draw(HDC dc, const RECT& rect, int state) override;
  void DrawPart(HDC dc, const RECT& destination, const RECT& source) override;
  void DrawGray(HDC dc, const RECT& destination, const RECT& source) override;
  SIZE GetSize() const override;
  bool IgnoreState() const override { return layout_.sub_image_width == 0; }
  bool PrepareImage() override;
  void DrawStretched(HDC dc, const RECT& rect, int state, bool, BYTE) override {
    Draw(dc, rect, state);
  }

 private:
  TgPictureLayout layout_;
  TgSharedImage image_;
};
