#pragma once

#include "tgwin/window/window.h"

// A text that glows while it is hovered.
class CTGShadowText : public CTgWindow {
 public:
  static constexpr char kTag[] = "shadowtext";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;
  bool NeedRedrawOnStateChange() const override;

 protected:
  void OnPaint(HDC dc) override;
  SIZE OnMeasure(SIZE available, bool bounded) override;

 private:
  bool glows_on_hover_ = true;
};
