#pragma once

#include <windows.h>

#include <concepts>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "tgwin/core/values.h"

// A class declares its attributes as a table of name, effect and answer:
//
// HRESULT CTgLine::SetAttribute(std::string_view name, std::string_view value, bool loading) {
//   const TgAttribute attributes[] = {
//       {"size", AsLength(pen_width_), kTgChanged},
//       {"style", AsOneOf(pen_style_, kPenStyles), kTgChanged},
//       {"phase", [&] { SetPhase(TgParseInt(value)); }, kTgStored},
//   };
//   return TgSetAttribute(CTgWindow::SetAttribute(name, value, loading), attributes, name, value);
// }

// What SetAttribute answers for an attribute that it takes. For any other it answers E_FAIL.
inline constexpr HRESULT kTgStored = 0;
inline constexpr HRESULT kTgChanged = 1;  // The object needs drawing or placing again.

// What an attribute does: one of the As... effects below, or a function that takes the value or
// nothing.
class TgEffect {
 public:
  // `read` takes the value, and answers false to refuse it.
  static TgEffect Checked(std::function<bool(std::string_view)> read) {
    TgEffect effect;
    effect.read_ = std::move(read);
    return effect;
  }

  template <std::invocable Action>
  TgEffect(Action action)
      : read_([action](std::string_view) {
          action();
          return true;
        }) {}

  template <std::invocable<std::string_view> Action>
  TgEffect(Action action)
      : read_([action](std::string_view value) {
          action(value);
          return true;
        }) {}

  bool Apply(std::string_view value) const { return read_(value); }

 private:
  TgEffect() = default;

  std::function<bool(std::string_view)> read_;
};

struct TgAttribute {
  std::string_view name;
  TgEffect effect;
  HRESULT answer;
};

// The base class has the first word: the table counts only when `base_answer` is a refusal.
HRESULT TgSetAttribute(HRESULT base_answer, std::span<const TgAttribute> attributes,
                       std::string_view name, std::string_view value);

// Stores what `parse` makes of the value.
template <typename Field, typename Parser>
TgEffect AsParsed(Field& field, Parser parse) {
  return [&field, parse](std::string_view value) { field = static_cast<Field>(parse(value)); };
}

// A decimal number. A bool becomes true for every number but 0.
template <std::integral Field>
TgEffect AsNumber(Field& field) {
  return AsParsed(field, TgParseInt);
}

// A number of pixels; see TgClampLength.
template <std::integral Field>
TgEffect AsLength(Field& field) {
  return AsParsed(field, TgParseLength);
}

template <std::integral Field>
TgEffect AsLenientNumber(Field& field) {
  return AsParsed(field, TgParseLenientInt);
}

template <std::integral Field>
TgEffect AsHex(Field& field) {
  return AsParsed(field, [](std::string_view value) { return TgParseHex(value); });
}

TgEffect AsColor(COLORREF& field);
TgEffect AsText(std::string& field);
TgEffect AsText(std::wstring& field);

template <typename Value>
struct TgWord {
  std::string_view word;
  Value value;
};

// One of a list of words; any other is refused. The list must outlive the effect.
template <typename Field, size_t kCount>
TgEffect AsOneOf(Field& field, const TgWord<Field> (&words)[kCount]) {
  return TgEffect::Checked([&field, &words](std::string_view text) {
    for (const auto& [word, value] : words) {
      if (word != text) continue;
      field = value;
      return true;
    }
    return false;
  });
}
