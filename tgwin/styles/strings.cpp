/*
 * Keeps a map of wide strings by number, filled from UTF-8 XML, and puts them in place of numbered
 * placeholders in text.
 */
#include "tgwin/styles/strings.h"

#include <map>
#include <vector>

#include "common/text.h"
#include "tgwin/core/markup.h"
#include "tgwin/core/values.h"
#include "tgwin/resources/res_manager.h"

namespace {

constexpr UINT kStringsResource = 60002;
constexpr std::string_view kPlaceholderStart = "%str";
constexpr char kPlaceholderEnd = '%';

std::map<int, std::wstring>& Strings() {
  static std::map<int, std::wstring> strings;
  return strings;
}

}  // namespace

bool TgString::Load() {
  std::vector<std::string> texts;
  TgResManager::Instance().LoadXmlAll(kStringsResource, texts);
  return Load(texts);
}

bool TgString::Load(std::span<const std::string> texts) {
  Strings().clear();
  TgForEachDefinition(texts, "string", [](const TiXmlElement& element) {
    const char* id = element.Attribute("id");
    if (element.ValueStr() != "s" || !id) return;
    Strings().try_emplace(TgParseInt(id), Utf8ToWide(ViewOf(element.GetText())));
  });
  return !texts.empty();
}

std::wstring TgString::Get(int id) {
  const auto entry = Strings().find(id);
  return entry == Strings().end() ? std::wstring{} : entry->second;
}

std::wstring TgString::Expand(std::string_view text) {
  std::wstring expanded;
  // In "Go %str12% now", `start` is 3, `number` 7 and `end` 9: "Go " and string 12 are appended,
  // and " now" is left to search. Inserted strings are not searched, so a placeholder inside one
  // stays as it is.
  for (size_t start; (start = text.find(kPlaceholderStart)) != text.npos;) {
    const size_t number = start + kPlaceholderStart.size();
    const size_t end = text.find(kPlaceholderEnd, number);
    const int id = TgParseInt(text.substr(number));
    // Number 0 counts as malformed; an unknown positive number does not, and its placeholder
    // vanishes.
    if (end == text.npos || id <= 0) break;
    expanded += Utf8ToWide(text.substr(0, start)) + Get(id);
    text.remove_prefix(end + 1);
  }
  return expanded + Utf8ToWide(text);
}
