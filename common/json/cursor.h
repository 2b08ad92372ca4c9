#pragma once

#include <string_view>

namespace gx::TgJson {

enum ErrorCode : int {
  kNoError = 0,
  kObjectExpected = 1,
  kQuoteExpected = 3,
  kUnterminatedString = 4,
  kMinusAtEnd = 5,
  kColonExpected = 6,
  kCommaExpected = 7,
  kBadEscape = 8,
  kValueExpected = 9,
  kArrayExpected = 10,
};

// Line and column count from 1.
struct Error {
  int code = kNoError;
  int line = -1;
  int column = -1;

  bool operator==(const Error&) const = default;
};

// Where a parse stands in its text.
struct Cursor {
  std::wstring_view text;
  size_t position = 0;
  int depth = 0;
  Error error{};

  std::wstring_view Rest() const { return text.substr(position); }

  // NUL at the end of the text.
  wchar_t Peek() const { return position < text.size() ? text[position] : L'\0'; }

  // Moves past the word when it stands right at the position.
  bool Consume(std::wstring_view word);
};

void SkipBlanks(Cursor& cursor);

// Skips blanks, then moves past the character when it is the next.
bool ExpectChar(Cursor& cursor, wchar_t expected);

// Blames the character at `position`. Answers false, which is what a failing parse answers.
bool SetError(Cursor& cursor, size_t position, ErrorCode code);

}  // namespace gx::TgJson
