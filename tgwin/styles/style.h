#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "tgwin/core/object.h"
#include "tgwin/styles/color.h"

// A style class: what the controls that name it look like.
struct TgStyle : CTgObject {
  static constexpr char kTag[] = "style";

  // The style of that name, else the default one. Valid until the next LoadCommonStyles, so
  // controls look their style up each time.
  static const TgStyle& Find(std::string_view class_name);

  // Replaces the table by resource 60001, or adds resource 61016 to it. False when no source has
  // the resource. The colours must be loaded first.
  static bool LoadCommonStyles();
  static bool LoadStyles61016();

  // Adds the classes of these texts. The first definition of a name counts.
  static bool AddStyles(std::span<const std::string> texts);

  const char* GetClassName() const override { return kTag; }
  void OnLoaded() override;
  HRESULT SetAttribute(std::string_view attribute, std::string_view value, bool loading) override;

  // The rectangle less the margins.
  RECT Inner(RECT rect) const;

  std::string name;
  std::string skin;
  const wchar_t* cursor = IDC_ARROW;  // A system cursor.

  TgColors colors;
  COLORREF pushed_text_color = kTgNoColor;
  int text_alpha = 254;
  int background_alpha = 255;

  // Font keys; 0 is not set.
  uint16_t font = 0;
  uint16_t hover_font = 0;
  uint16_t pushed_font = 0;

  // DT_ flags.
  UINT text_mode = DT_SINGLELINE | DT_BOTTOM;
  UINT text_mode_ex = 0;

  int x_margin = 0;
  int y_margin = 0;
  int spacing = 0;
  int line_spacing = 20;

  bool shadow = false;
  bool gdiplus_text = false;
  bool gdiplus_background = false;
  bool gdiplus_measuring = false;
  int text_rendering_hint = 0;  // A Gdiplus::TextRenderingHint.
  bool yahei_correction = true;
};
