#pragma once

#include "tgwin/graphics/fills.h"
#include "tgwin/skins/skin.h"

// A button face without an image. The state bits choose its gradient.
class CTgSkinButton : public CTgSkinBase {
 public:
  static constexpr char kTag[] = "button";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;
  void Draw(HDC dc, const RECT& rect, int state) override;
  bool IgnoreState() const override { return false; }

 private:
  struct Face {
    COLORREF top;
    COLORREF bottom;
  };

  COLORREF background_ = 0xEEEEEE;
  COLORREF border_ = 0x707070;
  Face normal_{0xEEEEEE, 0xD6D6D6};
  Face hovered_{0xEEEEEE, 0xE0E0E0};
  Face pushed_{0xCECECE, 0xC0C0C0};
  bool has_border_ = true;
};

// A gradient at the start of the rectangle; its last colour fills the rest.
class CTgSkinGradation : public CTgSkinBase {
 public:
  static constexpr char kTag[] = "gradation";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;
  void Draw(HDC dc, const RECT& rect, int state) override;
  void DrawStretched(HDC dc, const RECT& rect, int state, bool, BYTE) override {
    Draw(dc, rect, state);
  }

 private:
  COLORREF from_ = kTgNoColor;
  COLORREF to_ = kTgNoColor;
  int length_ = 0;  // 0 is the whole rectangle.
  TgGradientDirection direction_ = TgGradientDirection::kLeftToRight;
};
