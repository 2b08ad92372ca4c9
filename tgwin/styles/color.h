#pragma once

#include <span>
#include <string>
#include <string_view>

#include "tgwin/core/object.h"

// The colours that a style and a colour set have in common.
struct TgColors {
  COLORREF background = kTgNoColor;
  COLORREF hover_background = kTgNoColor;
  COLORREF text = kTgNoColor;
  COLORREF hover_text = kTgNoColor;
  COLORREF disabled_text = RGB(0xCC, 0xCC, 0xCC);
  COLORREF shadow = RGB(1, 1, 1);
};

// A colour set. It replaces the colours of the style that has its name.
class TgColor : public CTgObject {
 public:
  static constexpr char kTag[] = "color";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

  const TgColors& colors() const { return colors_; }

 private:
  std::string name_;
  TgColors colors_;
};

// The colour sets of one level, by name. The first definition of a name counts.
class TgColorTable {
 public:
  // Replaces the table by resource 60003. False when no source has that resource.
  static bool Load(int level);

  // The same with texts of the caller's.
  static bool Load(std::span<const std::string> texts, int level);

  // Valid until the next Load. Null for an unknown name.
  static const TgColor* Find(std::string_view name);
};

// The attributes of `colors`, as part of a SetAttribute; see TgSetAttribute.
HRESULT TgSetColorAttribute(HRESULT base_answer, TgColors& colors, std::string_view name,
                            std::string_view value);
