#pragma once

#include "tgwin/window/window.h"

// A rectangle with rounded corners, filled with the control's own background colour or with white.
class CTgRoundRect : public CTgWindow {
 public:
  static constexpr char kTag[] = "rundrect";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

  // The usual background would fill the corners.
  void DrawBackground(HDC) override {}

 protected:
  void OnPaint(HDC dc) override;

  SIZE corner_radii_{};
};

// The same shape as a smooth outline, filled on request. Its radii and its line follow the DPI,
// whatever the control's own flag says.
class CTgRoundRectPath : public CTgRoundRect {
 public:
  static constexpr char kTag[] = "rundrectpath";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

 protected:
  void OnPaint(HDC dc) override;

 private:
  bool fills_ = false;
  COLORREF line_color_ = RGB(0, 0, 0);
  int line_alpha_ = 255;
  int line_width_ = 1;
};
