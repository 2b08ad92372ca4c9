/*
 * Turns named attributes into the fields of a Style. A plain attribute is written to the field
 * that a table gives for its name, and fill, transform and path data are then parsed from their
 * stored text; names outside the table are kept as text. What a style text declares wins over
 * plain attributes. For each declared name, underneath_ keeps the value it has outside the style,
 * so that it returns when the declaration goes.
 */
#include "simulator/lmgui2/tree/style.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "common/text.h"
#include "simulator/lmgui2/tree/scanner.h"

namespace sim {
namespace {

// Colours are 0xAARRGGBB, so this alone is black at full alpha, and a bare 0 is fully transparent.
constexpr uint32_t kOpaque = 0xFF000000;

constexpr std::pair<std::wstring_view, uint32_t> kColourNames[] = {
    {L"white", 0xFFFFFFFF}, {L"black", kOpaque}, {L"none", 0}, {L"transparent", 0}};

std::wstring_view Trim(std::wstring_view text) {
  while (!text.empty() && text.front() <= L' ') text.remove_prefix(1);
  while (!text.empty() && text.back() <= L' ') text.remove_suffix(1);
  return text;
}

std::optional<uint32_t> ParseHexColour(std::wstring_view digits) {
  const bool is_short = digits.size() == 3;
  if (!is_short && digits.size() != 6) return std::nullopt;
  uint32_t colour = 0;
  for (const wchar_t digit : digits) {
    size_t value = std::wstring_view{L"0123456789abcdef"}.find(digit);
    if (value == digits.npos) value = std::wstring_view{L"0123456789ABCDEF"}.find(digit);
    if (value == digits.npos) return std::nullopt;
    // A short digit stands for two equal ones, as 0x8 * 0x11 is 0x88: "f80" gives FF8800.
    colour = static_cast<uint32_t>(is_short ? colour << 8 | value * 0x11 : colour << 4 | value);
  }
  return kOpaque | colour;
}

std::optional<uint32_t> ParseColour(std::wstring_view text) {
  if (text.starts_with(L'#')) return ParseHexColour(text.substr(1));
  Scanner scanner{text};
  for (const auto& [name, colour] : kColourNames) {
    if (scanner.Take(name)) return colour;
  }
  if (!scanner.Take(L"rgb(")) return std::nullopt;
  uint32_t colour = 0;
  for (int channel = 0; channel < 3; ++channel) {
    // A channel out of range is clamped and a missing one is 0: "rgb(300, -5, 12.5)" gives 255, 0
    // and 13.
    colour = colour << 8 | std::clamp(RoundToPixel(scanner.TakeNumber().value_or(0)), 0, 0xFF);
  }
  return kOpaque | colour;
}

// A fill that is absent or unreadable is opaque black, unlike "none".
void ParseFill(Style& style) { style.colour = ParseColour(Trim(style.fill)).value_or(kOpaque); }

// Starts over each time, as the text holds the whole list. The function written last acts first:
// "translate(10, 0) rotate(90)" takes (1, 0) to (0, 1) and then to (10, 1).
void ParseTransform(Style& style) {
  style.turn = {};
  Scanner scanner{style.transform};
  const auto number = [&] { return scanner.TakeNumber().value_or(0); };
  // An unknown function such as "scale(" is not taken, so no ")" comes next and the list ends
  // there, with what came before it kept.
  do {
    if (scanner.Take(L"translate(")) {
      style.turn = style.turn * Transform{.shift = {number(), number()}};
    } else if (scanner.Take(L"rotate(")) {
      // Read in a statement of its own, since the order of a call's arguments is not fixed. Within
      // braces it runs from left to right.
      const float degrees = number();
      style.turn = style.turn * Transform::Rotation(degrees, {number(), number()});
    }
  } while (scanner.Take(L")"));
}

void ParsePathData(Style& style) {
  style.outline = std::make_shared<Outline>(ParsePath(style.path_data));
}

// Tells where an attribute lives in Style: in a number or in a text, not both. Each number has a
// bit of its own, because the field cannot tell a given 0 from none.
struct Attribute {
  float Style::*number = nullptr;
  std::wstring Style::*text = nullptr;
  void (*parse)(Style&) = nullptr;
  uint32_t given_bit = 0;  // For a number.
  float unset = 0;         // A number's value while it is not given.
};

// Null for a name outside the table, which Apply then keeps in others. The table is built at the
// first call, and its keys view literals, so they stay valid.
const Attribute* FindAttribute(std::wstring_view name) {
  static const std::unordered_map<std::wstring_view, Attribute> attributes = {
      {L"x", {.number = &Style::x, .given_bit = 1 << 0}},
      {L"y", {.number = &Style::y, .given_bit = 1 << 1}},
      {L"width", {.number = &Style::width, .given_bit = 1 << 2}},
      {L"height", {.number = &Style::height, .given_bit = 1 << 3}},
      {L"rx", {.number = &Style::corner_radius, .given_bit = 1 << 4}},
      {L"translate-x", {.number = &Style::translate_x, .given_bit = 1 << 5}},
      {L"translate-y", {.number = &Style::translate_y, .given_bit = 1 << 6}},
      {L"opacity", {.number = &Style::opacity, .given_bit = 1 << 7, .unset = 1}},
      {L"fill-opacity", {.number = &Style::fill_opacity, .given_bit = 1 << 8, .unset = 1}},
      {L"font-size", {.number = &Style::font_size, .given_bit = 1 << 9, .unset = 12}},
      {L"id", {.text = &Style::id}},
      {L"visibility", {.text = &Style::visibility}},
      {L"clip-path", {.text = &Style::clip_path}},
      {L"pointer-events", {.text = &Style::pointer_events}},
      {L"xlink:href", {.text = &Style::href}},
      {L"font-family", {.text = &Style::font_family}},
      {L"font-weight", {.text = &Style::font_weight}},
      {L"text-anchor", {.text = &Style::text_anchor}},
      {L"text-overflow", {.text = &Style::text_overflow}},
      {L"fill", {.text = &Style::fill, .parse = ParseFill}},
      {L"transform", {.text = &Style::transform, .parse = ParseTransform}},
      {L"d", {.text = &Style::path_data, .parse = ParsePathData}},
  };
  const auto found = attributes.find(name);
  return found == attributes.end() ? nullptr : &found->second;
}

// Text gives its leading number, so "12px" is 12. Text without one counts as 0, and so does a
// missing value.
float ToNumber(const AttributeValue& value) {
  if (const auto* number = std::get_if<float>(&value)) return LimitCoordinate(*number);
  const auto* text = std::get_if<std::wstring_view>(&value);
  return text ? Scanner{*text}.TakeNumber().value_or(0) : 0;
}

std::wstring ToText(const AttributeValue& value) {
  if (const auto* text = std::get_if<std::wstring_view>(&value)) return std::wstring{*text};
  const auto* number = std::get_if<float>(&value);
  return number ? Format(L"%.8g", double{*number}) : std::wstring{};
}

// Copies the text, which an AttributeValue only views, so that it can outlast the caller's.
KeptAttribute Keep(const AttributeValue& value) {
  if (const auto* text = std::get_if<std::wstring_view>(&value)) return std::wstring{*text};
  if (const auto* number = std::get_if<float>(&value)) return *number;
  return {};
}

// The answer looks into the kept text, so it holds only until that is changed or erased.
AttributeValue View(const KeptAttribute& value) {
  if (const auto* text = std::get_if<std::wstring>(&value)) return std::wstring_view{*text};
  if (const auto* number = std::get_if<float>(&value)) return *number;
  return {};
}

// A style's "name:value".
using Declaration = std::pair<std::wstring_view, std::wstring_view>;

// Cuts at semicolons and then at the first colon, so a value may hold colons itself. A piece
// without a colon is dropped, and so is a "style" within the style. The views point into the text
// given.
std::vector<Declaration> ParseDeclarations(std::wstring_view declarations) {
  std::vector<Declaration> parsed;
  while (!declarations.empty()) {
    const std::wstring_view declaration = declarations.substr(0, declarations.find(L';'));
    // The last piece may have no semicolon behind it, hence the minimum.
    declarations.remove_prefix(std::min(declaration.size() + 1, declarations.size()));
    const size_t colon = declaration.find(L':');
    const std::wstring_view name = Trim(declaration.substr(0, colon));
    if (colon != declaration.npos && name != L"style") {
      parsed.emplace_back(name, Trim(declaration.substr(colon + 1)));
    }
  }
  return parsed;
}

}  // namespace

// False only when the value given is already in force. A name that the style declares has its new
// value kept underneath, and the field stays as it is.
bool Style::Set(std::wstring_view name, const AttributeValue& value) {
  if (name == L"style") {
    const auto* text = std::get_if<std::wstring_view>(&value);
    // A value that is not text declares nothing, which withdraws all earlier declarations.
    Declare(text ? *text : std::wstring_view{});
  } else if (KeptAttribute* hidden = Underneath(name)) {
    *hidden = Keep(value);
  } else if (IsGiven(name) && Get(name) == value) {
    // Being given counts as well as being equal: an opacity not given reads as 1, yet setting it
    // to 1 has to be recorded.
    return false;
  } else {
    Apply(name, value);
  }
  return true;
}

// Names that the style no longer declares get their attributes back.
void Style::Declare(std::wstring_view declarations) {
  const auto parsed = ParseDeclarations(declarations);
  const auto is_declared = [&](std::wstring_view name) {
    return std::ranges::any_of(parsed,
                               [&](const Declaration& given) { return given.first == name; });
  };
  // With the fill "#f00" and then the style "fill:#00f", the red waits here; an empty style puts
  // it back into the field.
  std::erase_if(underneath_, [&](const std::pair<std::wstring, KeptAttribute>& hidden) {
    if (is_declared(hidden.first)) return false;
    Apply(hidden.first, View(hidden.second));
    return true;
  });
  for (const auto& [name, text] : parsed) {
    // A name already kept is left alone, since its field now holds the style's value and not the
    // attribute's. Of two declarations of one name, the last wins.
    if (!Underneath(name)) {
      underneath_.emplace_back(name, IsGiven(name) ? Keep(Get(name)) : KeptAttribute{});
    }
    Apply(name, text);
  }
}

KeptAttribute* Style::Underneath(std::wstring_view name) {
  for (auto& [hidden, value] : underneath_) {
    if (hidden == name) return &value;
  }
  return nullptr;
}

// Writes the value in force without a look at underneath_, which is up to the callers. An empty
// value puts a number back to its unset one, clears a text and takes an unlisted name out of
// others.
void Style::Apply(std::wstring_view name, const AttributeValue& value) {
  if (const Attribute* attribute = FindAttribute(name)) {
    if (attribute->number) {
      const bool given = !std::holds_alternative<std::monostate>(value);
      this->*attribute->number = given ? ToNumber(value) : attribute->unset;
      numbers_given_ =
          given ? numbers_given_ | attribute->given_bit : numbers_given_ & ~attribute->given_bit;
    }
    if (attribute->text) this->*attribute->text = ToText(value);
    // Has to follow the line above, since it reads the stored text.
    if (attribute->parse) attribute->parse(*this);
  } else {
    // The old entry goes first, so a name stands here once at most.
    std::erase_if(others, [&](const auto& other) { return other.first == name; });
    if (!std::holds_alternative<std::monostate>(value)) others.emplace_back(name, ToText(value));
  }
}

AttributeValue Style::Get(std::wstring_view name) const {
  if (const Attribute* attribute = FindAttribute(name)) {
    if (attribute->number) return this->*attribute->number;
    const std::wstring& text = this->*attribute->text;
    // An empty text counts as not given. Otherwise the answer views the field itself, so Declare
    // copies it with Keep before Apply overwrites it.
    return text.empty() ? AttributeValue{} : text;
  }
  for (const auto& [other, text] : others) {
    if (other == name) return text;
  }
  return {};
}

bool Style::IsGiven(std::wstring_view name) const {
  const Attribute* attribute = FindAttribute(name);
  if (attribute && attribute->number) return (numbers_given_ & attribute->given_bit) != 0;
  return !std::holds_alternative<std::monostate>(Get(name));
}

std::wstring_view Style::ClipId() const {
  constexpr std::wstring_view kOpening = L"url(#";
  const std::wstring_view reference = clip_path;
  if (!reference.starts_with(kOpening) || !reference.ends_with(L')')) return {};
  // For "url(#clip)" this takes 10 - 5 - 1 = 4 characters, "clip". The two checks above ensure at
  // least 6, so the length cannot wrap around.
  return reference.substr(kOpening.size(), reference.size() - kOpening.size() - 1);
}

}  // namespace sim
