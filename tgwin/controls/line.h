#pragma once

#include "tgwin/window/window.h"

// A line in the background colour from the top-left corner to the bottom-right one: horizontal in a
// control of height 0.
class CTgLine : public CTgWindow {
 public:
  static constexpr char kTag[] = "hr";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

 protected:
  void OnPaint(HDC dc) override;

  int pen_style_ = PS_SOLID;
  int pen_width_ = 1;
};
