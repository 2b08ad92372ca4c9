#include "tgwin/core/markup.h"

#include "common/xml.h"

const TiXmlElement* TgParseMarkup(const std::string& text, std::string_view root_tag,
                                  TiXmlDocument& document) {
  const TiXmlElement* root = ParseXml(document, text) ? document.RootElement() : nullptr;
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
