#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <tinyxml.h>

// Parses UTF-8 XML into `document` and answers its root element. Null when the text does not parse
// or the root has another tag.
const TiXmlElement* TgParseMarkup(const std::string& text, std::string_view root_tag,
                                  TiXmlDocument& document);

// `first` and the sibling elements after it; none for null.
std::vector<const TiXmlElement*> TgElementsFrom(const TiXmlElement* first);

// Visits the child elements of every text's root in order, skipping the texts that TgParseMarkup
// refuses. This is how the tables of skins, styles, colours and strings are read.
void TgForEachDefinition(std::span<const std::string> texts, std::string_view root_tag,
                         const std::function<void(const TiXmlElement&)>& visit);
