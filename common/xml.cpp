#include "common/xml.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kDeepestNesting = 128;
constexpr size_t kLongestUtf8Sequence = 4;
constexpr std::string_view kDeclaration = "<?xml";
constexpr std::string_view kCommentStart = "<!--";
constexpr std::string_view kCommentEnd = "-->";
constexpr std::string_view kCharacterDataStart = "<![CDATA[";
constexpr std::string_view kCharacterDataEnd = "]]>";

// Walks the text step for step as TinyXML's parser does, with the parser's own reading functions,
// but keeps the open elements in a list instead of on the stack. Any guess at its grammar would
// leave a way to hide nesting from the check: its character reading swallows whole UTF-8
// sequences and references, and a declaration's values are quoted. The walk ends where the
// parser would stop. Where the parser fails, the walk may read on: the text fails either way.
class NestingWalk : TiXmlBase {
 public:
  static bool TooDeep(const char* text, TiXmlEncoding encoding);

 private:
  static const char* SkipTo(const char* p, char end);
  static const char* SkipToText(const char* p, std::string_view end);
  static const char* ReadAttribute(const char* p, TiXmlEncoding encoding, std::string& value);
  static const char* ReadDeclaration(const char* p, TiXmlEncoding encoding,
                                     std::string& encoding_name);
  static const char* ReadStartTag(const char* p, TiXmlEncoding encoding,
                                  std::vector<std::string>& open);
  static const char* ReadEndTag(const char* p, TiXmlEncoding encoding,
                                std::vector<std::string>& open);
};

// Stops at the text's end without measuring the rest of it.
bool StartsWith(const char* p, std::string_view prefix) {
  return std::strncmp(p, prefix.data(), prefix.size()) == 0;
}

// Past the first `end`, or at the text's end.
const char* NestingWalk::SkipTo(const char* p, char end) {
  while (*p && *p != end) ++p;
  return *p ? p + 1 : p;
}

// Past the first `end`, byte by byte as comments and character data are read.
const char* NestingWalk::SkipToText(const char* p, std::string_view end) {
  while (*p && !StartsWith(p, end)) ++p;
  return *p ? p + end.size() : p;
}

const char* NestingWalk::ReadAttribute(const char* p, TiXmlEncoding encoding, std::string& value) {
  std::string name;
  p = ReadName(SkipWhiteSpace(p, encoding), &name, encoding);
  p = p && *p ? SkipWhiteSpace(p, encoding) : nullptr;
  if (!p || *p != '=') return nullptr;
  p = SkipWhiteSpace(p + 1, encoding);
  if (!p || !*p) return nullptr;
  if (*p == '\'' || *p == '"') {
    const char quote[] = {*p, '\0'};
    return ReadText(p + 1, &value, false, quote, false, encoding);
  }
  for (value.clear(); *p && !IsWhiteSpace(*p) && *p != '/' && *p != '>'; ++p) {
    if (*p == '\'' || *p == '"') return nullptr;
    value += *p;
  }
  return p;
}

const char* NestingWalk::ReadDeclaration(const char* p, TiXmlEncoding encoding,
                                         std::string& encoding_name) {
  constexpr const char* kValueNames[] = {"version", "encoding", "standalone"};
  p += kDeclaration.size();
  while (p && *p) {
    if (*p == '>') return p + 1;
    p = SkipWhiteSpace(p, encoding);
    if (!p || !*p) break;
    const char* const* named =
        std::find_if(std::begin(kValueNames), std::end(kValueNames),
                     [&](const char* n) { return StringEqual(p, n, true, encoding); });
    if (named == std::end(kValueNames)) {
      while (*p && *p != '>' && !IsWhiteSpace(*p)) ++p;
      continue;
    }
    std::string value;
    p = ReadAttribute(p, encoding, value);
    if (std::string_view{*named} == "encoding") encoding_name = value;
  }
  return nullptr;
}

// Leaves an element open in `open` unless it is empty.
const char* NestingWalk::ReadStartTag(const char* p, TiXmlEncoding encoding,
                                      std::vector<std::string>& open) {
  std::string name;
  p = ReadName(SkipWhiteSpace(p + 1, encoding), &name, encoding);
  while (p && *p) {
    p = SkipWhiteSpace(p, encoding);
    if (!p || !*p) return nullptr;
    if (*p == '/') return p[1] == '>' ? p + 2 : nullptr;
    if (*p == '>') {
      open.push_back(std::move(name));
      return p + 1;
    }
    std::string value;
    p = ReadAttribute(p, encoding, value);
  }
  return nullptr;
}

const char* NestingWalk::ReadEndTag(const char* p, TiXmlEncoding encoding,
                                    std::vector<std::string>& open) {
  const std::string end_tag = "</" + open.back();
  if (!StringEqual(p, end_tag.c_str(), false, encoding)) return nullptr;
  p = SkipWhiteSpace(p + end_tag.size(), encoding);
  if (!p || *p != '>') return nullptr;
  open.pop_back();
  return p + 1;
}

bool NestingWalk::TooDeep(const char* text, TiXmlEncoding encoding) {
  if (encoding == TIXML_ENCODING_UNKNOWN && StartsWith(text, "\xEF\xBB\xBF")) {
    encoding = TIXML_ENCODING_UTF8;
  }
  std::vector<std::string> open;
  for (const char* p = SkipWhiteSpace(text, encoding); p && *p; p = SkipWhiteSpace(p, encoding)) {
    if (*p != '<') {
      if (open.empty()) return false;  // The parser stops at text outside every element.
      std::string content;
      p = ReadText(p, &content, true, "<", false, encoding);
      if (p) --p;
    } else if (!open.empty() && StringEqual(p, "</", false, encoding)) {
      p = ReadEndTag(p, encoding, open);
    } else if (StringEqual(p, kDeclaration.data(), true, encoding)) {
      std::string encoding_name;
      p = ReadDeclaration(p, encoding, encoding_name);
      if (encoding == TIXML_ENCODING_UNKNOWN && open.empty()) {
        const bool utf8 = encoding_name.empty() ||
                          StringEqual(encoding_name.c_str(), "UTF-8", true, encoding) ||
                          StringEqual(encoding_name.c_str(), "UTF8", true, encoding);
        encoding = utf8 ? TIXML_ENCODING_UTF8 : TIXML_ENCODING_LEGACY;
      }
    } else if (StartsWith(p, kCommentStart)) {
      p = SkipToText(p + kCommentStart.size(), kCommentEnd);
    } else if (StartsWith(p, kCharacterDataStart)) {
      p = SkipToText(p + kCharacterDataStart.size(), kCharacterDataEnd);
      p = *p ? p : nullptr;  // Character data that ends the text ends the parse.
    } else if (IsAlpha(static_cast<unsigned char>(p[1]), encoding) || p[1] == '_') {
      p = ReadStartTag(p, encoding, open);
      if (open.size() > kDeepestNesting) return true;
    } else {
      p = SkipTo(p + 1, '>');
    }
  }
  return false;
}

}  // namespace

bool ParseXml(TiXmlDocument& document, std::string_view text, TiXmlEncoding encoding) {
  document.Clear();
  document.ClearError();
  std::string padded{text.substr(0, text.find('\0'))};
  padded.append(kLongestUtf8Sequence, '\0');
  if (NestingWalk::TooDeep(padded.c_str(), encoding)) return false;
  document.Parse(padded.c_str(), nullptr, encoding);
  return !document.Error();
}
