#pragma once

#include <string_view>

#include <tinyxml.h>

// Replaces the document's contents with the parsed text; false on any error.
//
// Use it instead of TiXmlDocument::Parse, which steps over the end of a text that stops inside a
// UTF-8 sequence, and nests as deep as the text asks until the stack runs out.
bool ParseXml(TiXmlDocument& document, std::string_view text,
              TiXmlEncoding encoding = TIXML_ENCODING_UTF8);
