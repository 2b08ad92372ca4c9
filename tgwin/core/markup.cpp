#include "tgwin/core/markup.h"

const TiXmlElement* TgParseMarkup(const std::string& text, std::string_view root_tag,
                                  TiXmlDocument& document) {
  // The parser steps over a whole UTF-8 sequence unchecked, even one that the text's end cuts off.
  constexpr size_t kLongestSequence = 4;
  const std::string padded = text + std::string(kLongestSequence, '\0');

  document.Clear();
  document.Parse(padded.c_str(), nullptr, TIXML_ENCODING_UTF8);
  const TiXmlElement* root = document.Error() ? nullptr : document.RootElement();
  return root && root->ValueStr() == root_tag ? root : nullptr;
}

std::vector<const TiXmlElement*> TgElementsFrom(const TiXmlElement* first) {
  std::vector<const TiXmlElement*> elements;
  for (auto* element = first; element; element = element->NextSiblingElement()) {
    elements.push_back(element);
  }
  return elements;
}

void TgForEachDefinition(std::span<const std::string> texts, std::string_view root_tag,
                         const std::function<void(const TiXmlElement&)>& visit) {
  for (const std::string& text : texts) {
    TiXmlDocument document;
    const TiXmlElement* root = TgParseMarkup(text, root_tag, document);
    if (!root) continue;
    for (const TiXmlElement* element : TgElementsFrom(root->FirstChildElement())) visit(*element);
  }
}
