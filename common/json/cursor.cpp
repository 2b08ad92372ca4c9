#include "common/json/cursor.h"

#include <algorithm>

namespace gx::TgJson {

bool Cursor::Consume(std::wstring_view word) {
  if (!Rest().starts_with(word)) return false;
  position += word.size();
  return true;
}

void SkipBlanks(Cursor& cursor) {
  cursor.position =
      std::min(cursor.text.find_first_not_of(L"\t\n\r ", cursor.position), cursor.text.size());
}

bool ExpectChar(Cursor& cursor, wchar_t expected) {
  SkipBlanks(cursor);
  return cursor.Consume({&expected, 1});
}

bool SetError(Cursor& cursor, size_t position, ErrorCode code) {
  const std::wstring_view before = cursor.text.substr(0, position);
  const size_t line_break = before.rfind(L'\n');
  const size_t line_start = line_break == before.npos ? 0 : line_break + 1;
  cursor.error = {code, 1 + static_cast<int>(std::count(before.begin(), before.end(), L'\n')),
                  1 + static_cast<int>(before.size() - line_start)};
  return false;
}

}  // namespace gx::TgJson
