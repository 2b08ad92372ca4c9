/*
 * Fills a map of colour sets from the XML elements of one level and looks them up by name. Load
 * starts a new map, walks the definitions, skips those of other levels and adds the sets inside
 * the rest. TgSetColorAttribute holds the attribute names of the colours, so that other classes
 * can read the same ones.
 */
#include "tgwin/styles/color.h"

#include <map>
#include <vector>

#include "tgwin/core/markup.h"
#include "tgwin/resources/res_manager.h"

namespace {

constexpr UINT kColorsResource = 60003;

std::map<std::string, TgColor, std::less<>>& ColorSets() {
  static std::map<std::string, TgColor, std::less<>> sets;
  return sets;
}

// A missing `level`, or one that is not a number, matches no level, not even 0.
bool IsLevel(const TiXmlElement& element, int wanted) {
  int level = 0;
  return element.ValueStr() == "level" &&
         element.QueryIntAttribute("level", &level) == TIXML_SUCCESS && level == wanted;
}

void AddColorSet(const TiXmlElement& element) {
  const char* name = element.Attribute("name");
  if (element.ValueStr() != TgColor::kTag || !name) return;
  const auto [entry, is_new] = ColorSets().try_emplace(name);
  // Loading a repeated name as well would mix its attributes into the first definition.
  if (is_new) entry->second.Load(&element);
}

}  // namespace

HRESULT TgSetColorAttribute(HRESULT base_answer, TgColors& colors, std::string_view name,
                            std::string_view value) {
  const TgAttribute attributes[] = {
      {"crbg", AsColor(colors.background), kTgChanged},
      {"crbghover", AsColor(colors.hover_background), kTgChanged},
      {"crtext", AsColor(colors.text), kTgChanged},
      {"crhover", AsColor(colors.hover_text), kTgChanged},
      {"crdisabled", AsColor(colors.disabled_text), kTgChanged},
      {"crshadow", AsColor(colors.shadow), kTgChanged},
  };
  return TgSetAttribute(base_answer, attributes, name, value);
}

HRESULT TgColor::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {{"name", AsText(name_), kTgStored}};
  // The answer is handed from the base class to the `name` table and on to the colours, so each
  // step receives what the earlier ones decided.
  const HRESULT answer =
      TgSetAttribute(CTgObject::SetAttribute(name, value, loading), attributes, name, value);
  return TgSetColorAttribute(answer, colors_, name, value);
}

bool TgColorTable::Load(int level) {
  std::vector<std::string> texts;
  TgResManager::Instance().LoadXmlAll(kColorsResource, texts);
  return Load(texts, level);
}

bool TgColorTable::Load(std::span<const std::string> texts, int level) {
  ColorSets() = {{"", TgColor{}}};
  TgForEachDefinition(texts, "colors", [level](const TiXmlElement& element) {
    if (!IsLevel(element, level)) return;
    for (const auto* set : TgElementsFrom(element.FirstChildElement())) AddColorSet(*set);
  });
  // True tells that there were texts, not that one of them had a set for this level.
  return !texts.empty();
}

const TgColor* TgColorTable::Find(std::string_view name) {
  const auto entry = ColorSets().find(name);
  return entry == ColorSets().end() ? nullptr : &entry->second;
}
