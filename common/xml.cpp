#include "common/xml.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

constexpr int kDeepestNesting = 128;
constexpr size_t kLongestUtf8Sequence = 4;

void SkipPast(std::string_view& text, std::string_view end) {
  const size_t found = text.find(end);
  text.remove_prefix(found == text.npos ? text.size() : found + end.size());
}

// Moves past the rest of a start tag. True when the element stays open.
bool SkipStartTag(std::string_view& text) {
  for (;;) {
    const size_t stop = text.find_first_of("\"'>");
    if (stop == text.npos) return true;
    const std::string_view mark = text.substr(stop, 1);
    const bool empty_element = text.substr(0, stop).ends_with('/');
    text.remove_prefix(stop + 1);
    if (mark == ">") return !empty_element;
    SkipPast(text, mark);
  }
}

// TinyXML reads any other tag to its first '>', without regard to quotes, and nests nothing in it.
bool BeginsElementName(char first) {
  constexpr unsigned char kFirstForeignByte = 0x7F;
  const auto byte = static_cast<unsigned char>(first);
  return byte >= kFirstForeignByte || std::isalpha(byte) || first == '_';
}

bool NestsTooDeeply(std::string_view text) {
  int depth = 0;
  for (SkipPast(text, "<"); !text.empty(); SkipPast(text, "<")) {
    if (text.starts_with("!--")) {
      SkipPast(text, "!--");
      SkipPast(text, "-->");
    } else if (text.starts_with("![CDATA[")) {
      SkipPast(text, "]]>");
    } else if (text.starts_with('/')) {
      depth = std::max(depth - 1, 0);
    } else if (!BeginsElementName(text.front())) {
      SkipPast(text, ">");
    } else if (SkipStartTag(text) && ++depth > kDeepestNesting) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool ParseXml(TiXmlDocument& document, std::string_view text, TiXmlEncoding encoding) {
  document.Clear();
  document.ClearError();
  std::string padded{text.substr(0, text.find('\0'))};
  if (NestsTooDeeply(padded)) return false;
  padded.append(kLongestUtf8Sequence, '\0');
  document.Parse(padded.c_str(), nullptr, encoding);
  return !document.Error();
}
