#pragma once

#include <string>

#include "tgwin/skins/picture_layout.h"
#include "tgwin/skins/skin.h"

// A translucent picture from a file beside this module, else from a resource.
class CTgNormalSkin : public CTgSkinBase {
 public:
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

  void Draw(HDC dc, const RECT& rect, int state) override;
  void DrawAlpha(HDC dc, const RECT& destination, const RECT& source, BYTE alpha) override;
  void DrawPart(HDC dc, const RECT& destination, const RECT& source) override;
  void DrawTiled(HDC dc, const RECT& rect) override;
  void DrawGray(HDC dc, const RECT& destination, const RECT& source) override;
  SIZE GetSize() const override;
  bool IgnoreState() const override { return layout_.sub_image_width == 0; }

 protected:
  // True for the one call that finds the picture.
  bool LoadPicture(const wchar_t* type);

  // Takes the alpha from the user's skin settings, when the skin names a key there.
  void ReadExternalAlpha();

 private:
  TgPiecePainter MakePainter(HDC dc);

  TgPictureLayout layout_;
  std::string file_name_;
  std::string alpha_key_;
  BYTE alpha_ = kTgOpaque;
  CTgBitmap bitmap_;
  CTgBitmap gray_;
};

class CTgNormalPngSkin : public CTgNormalSkin {
 public:
  static constexpr char kTag[] = "skinpng";

  const char* GetClassName() const override { return kTag; }
  bool PrepareImage() override;
};

class CTgNormalJPGSkin : public CTgNormalSkin {
 public:
  static constexpr char kTag[] = "skinjpg";

  const char* GetClassName() const override { return kTag; }
  bool PrepareImage() override;
};
