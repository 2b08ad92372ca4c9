#include "tgwin/core/attributes.h"

#include <algorithm>

#include "common/text.h"

HRESULT TgSetAttribute(HRESULT base_answer, std::span<const TgAttribute> attributes,
                       std::string_view name, std::string_view value) {
  if (SUCCEEDED(base_answer)) return base_answer;
  const auto attribute = std::ranges::find(attributes, name, &TgAttribute::name);
  if (attribute == attributes.end() || !attribute->effect.Apply(value)) return E_FAIL;
  return attribute->answer;
}

TgEffect AsColor(COLORREF& field) { return AsParsed(field, TgParseColor); }

TgEffect AsText(std::string& field) { return AsParsed(field, std::identity{}); }

TgEffect AsText(std::wstring& field) {
  return AsParsed(field, [](std::string_view value) { return Utf8ToWide(value); });
}
