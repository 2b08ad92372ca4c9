#pragma once

#include <cstdint>
#include <optional>

#include "tgwin/controls/line.h"

// An "hr" drawn by GDI+, with the alpha of its style's background.
class CTgLineEx : public CTgLine {
 public:
  static constexpr char kTag[] = "hrex";

  const char* GetClassName() const override { return kTag; }

 protected:
  void OnPaint(HDC dc) override;
};

// A line as thick as the control, with caps, dashes and a colour for each state.
class CTgLineViewEx : public CTgWindow {
 public:
  static constexpr char kTag[] = "lineviewex";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;
  bool NeedRedrawOnStateChange() const override;

 protected:
  void OnPaint(HDC dc) override;

 private:
  using Argb = uint32_t;
  static constexpr Argb kOpaqueBlack = 0xFF000000;

  // AARRGGBB; anything shorter is opaque.
  static Argb ParseArgb(std::string_view text);
  Argb GetLineColor() const;

  bool vertical_ = false;
  int dash_style_ = 0;  // A Gdiplus::DashStyle.
  int start_cap_ = 0;   // Each a Gdiplus::LineCap.
  int end_cap_ = 0;

  Argb color_ = kOpaqueBlack;
  std::optional<Argb> hover_color_;
  std::optional<Argb> pushed_color_;
};
