#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "simulator/lmgui2/tree/geometry.h"
#include "simulator/lmgui2/tree/outline.h"

namespace sim {

// Unset, a number or a text.
using AttributeValue = std::variant<std::monostate, float, std::wstring_view>;
// The same, holding its text.
using KeptAttribute = std::variant<std::monostate, float, std::wstring>;

// An element's attributes: as they were given, and in the form that drawing needs. As in CSS, what
// the "style" attribute declares wins over an attribute of the same name, whichever came last.
struct Style {
  // Answers false when the attribute was given that very value before. A page that refills a list
  // sets most attributes to what they were.
  bool Set(std::wstring_view name, const AttributeValue& value);
  // What drawing takes: a number that was never given has its default.
  AttributeValue Get(std::wstring_view name) const;
  // Whether the attribute, or the style, has given the name a value.
  bool IsGiven(std::wstring_view name) const;

  // From the coordinates inside the element to those of its parent.
  Transform Placement() const { return Transform::Translation(translate_x, translate_y) * turn; }
  bool IsHidden() const { return visibility == L"hidden"; }
  // The id inside "url(#id)".
  std::wstring_view ClipId() const;

  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  float corner_radius = 0;
  float translate_x = 0;
  float translate_y = 0;
  float opacity = 1;
  float fill_opacity = 1;
  float font_size = 12;

  std::wstring id;
  std::wstring visibility;
  std::wstring clip_path;
  std::wstring pointer_events;
  std::wstring href;
  std::wstring font_family;
  std::wstring font_weight;
  std::wstring text_anchor;
  std::wstring text_overflow;

  std::wstring fill;
  uint32_t colour = 0xFF000000;  // 0xAARRGGBB
  std::wstring transform;
  Transform turn;
  std::wstring path_data;
  std::shared_ptr<const Outline> outline;

  // Attributes that mean nothing to the engine, kept for the script.
  std::vector<std::pair<std::wstring, std::wstring>> others;

 private:
  void Apply(std::wstring_view name, const AttributeValue& value);
  void Declare(std::wstring_view declarations);
  KeptAttribute* Underneath(std::wstring_view name);

  // For each name that the style declares, the attribute that it hides.
  std::vector<std::pair<std::wstring, KeptAttribute>> underneath_;
  // One bit for each of the numbers above that has been given a value.
  uint32_t numbers_given_ = 0;
};

}  // namespace sim
