#pragma once

#include <string>

#include "tgwin/controls/skin_image.h"
#include "tgwin/graphics/geometry.h"

// A skin stretched with the control's own margins. These are written into the skin at every paint,
// and so also hold for its other users.
class CTgExpendImg : public CTgWindow {
 public:
  static constexpr char kTag[] = "expendimg";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

 protected:
  void OnPaint(HDC dc) override;

 private:
  std::string skin_;
  TgMargins margins_;
};

// A translucent sub-image, from a given row down, that is cut off at the control's edges or
// stretched to them. A "pos" of four items wins over the skin's size.
class CTgImageEx2 : public CTgImageEx {
 public:
  static constexpr char kTag[] = "imgex2";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

 protected:
  void PaintSkin(HDC dc, CTgSkinBase& skin) override;
  SIZE OnMeasure(SIZE available, bool bounded) override;

 private:
  bool stretches_ = false;
  int first_row_ = 0;
};
