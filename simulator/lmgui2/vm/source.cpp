#include "simulator/lmgui2/vm/source.h"

#include <algorithm>

#include "common/text.h"

namespace sim {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr UINT kGbkCodePage = 936;

// A stretch of source that holds no code.
struct Literal {
  std::wstring_view opening;
  std::wstring_view closing;
  bool has_escapes;
};

constexpr Literal kLiterals[] = {
    {L"//", L"\n", false},  {L"#", L"\n", false}, {L"/*", L"*/", false},
    {L"@\"", L"\"", false}, {L"\"", L"\"", true}, {L"'", L"'", true},
};

// The length of the literal that the source begins with, or 1 for a character of code.
size_t MeasureToken(std::wstring_view source) {
  for (const Literal& literal : kLiterals) {
    if (source.front() != literal.opening.front() || !source.starts_with(literal.opening)) continue;
    for (size_t at = literal.opening.size(); at < source.size(); ++at) {
      if (source.substr(at).starts_with(literal.closing)) return at + literal.closing.size();
      if (literal.has_escapes && source[at] == L'\\') ++at;
    }
    return source.size();
  }
  return 1;
}

}  // namespace

std::wstring DecodeScript(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) return Utf8ToWide(bytes.substr(kByteOrderMark.size()));
  return MultiByteToWide(bytes, kGbkCodePage);
}

std::wstring SpellOutDollars(std::wstring_view source) {
  std::wstring spelled;
  spelled.reserve(source.size());
  while (!source.empty()) {
    const std::wstring_view token = source.substr(0, MeasureToken(source));
    spelled += token == L"$" ? L"_dollar_" : token;
    source.remove_prefix(token.size());
  }
  return spelled;
}

}  // namespace sim
