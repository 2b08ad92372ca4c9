/*
 * Reads a text from its front through a view that shrinks with whatever is taken. Nothing is
 * copied, so the text has to outlive the scanner.
 */
#include "simulator/lmgui2/tree/scanner.h"

#include <algorithm>
#include <cmath>

#include "simulator/lmgui2/tree/geometry.h"

namespace sim {
namespace {

wchar_t Lower(wchar_t c) { return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c; }

}  // namespace

bool Scanner::Take(std::wstring_view lower_case_word) {
  SkipSeparators();
  // The comparison covers lengths too, so a text shorter than the word is no match.
  if (!std::ranges::equal(rest_.substr(0, lower_case_word.size()), lower_case_word, {}, Lower)) {
    return false;
  }
  rest_.remove_prefix(lower_case_word.size());
  return true;
}

// Digits on both sides of the point gather in one whole number, and the exponent makes up for it:
// "1.25e1" is 125 with the exponent 1 - 2 = -1, so 12.5.
std::optional<float> Scanner::TakeNumber() {
  SkipSeparators();
  const std::wstring_view start = rest_;
  const bool negative = !TakeCharacter(L'+') && TakeCharacter(L'-');
  double value = 0;
  const int whole_digits = TakeDigits(value);
  const int fraction_digits = TakeCharacter(L'.') ? TakeDigits(value) : 0;
  if (whole_digits + fraction_digits == 0) {
    rest_ = start;
    return std::nullopt;
  }
  double exponent = 0;
  if (TakeCharacter(L'e')) {
    const bool is_small = !TakeCharacter(L'+') && TakeCharacter(L'-');
    TakeDigits(exponent);
    if (is_small) exponent = -exponent;
  }
  exponent -= fraction_digits;
  if (exponent != 0) value *= std::pow(10.0, exponent);
  // Capped while still a double, which may lie beyond a float's range. "0e999" becomes 0 times
  // infinity, a NaN, which LimitCoordinate makes 0.
  value = std::min<double>(value, kFarthest);
  return LimitCoordinate(static_cast<float>(negative ? -value : value));
}

std::optional<wchar_t> Scanner::TakeLetter() {
  SkipSeparators();
  if (rest_.empty() || Lower(rest_.front()) < L'a' || Lower(rest_.front()) > L'z') return {};
  const wchar_t letter = rest_.front();
  rest_.remove_prefix(1);
  // Keeps its case, which tells relative path commands from absolute ones.
  return letter;
}

void Scanner::SkipSeparators() {
  while (!rest_.empty() && (rest_.front() <= L' ' || rest_.front() == L',')) rest_.remove_prefix(1);
}

bool Scanner::TakeCharacter(wchar_t character) {
  if (!rest_.starts_with(character)) return false;
  rest_.remove_prefix(1);
  return true;
}

int Scanner::TakeDigits(double& value) {
  int count = 0;
  for (; !rest_.empty() && rest_.front() >= L'0' && rest_.front() <= L'9'; ++count) {
    value = value * 10 + (rest_.front() - L'0');
    rest_.remove_prefix(1);
  }
  return count;
}

}  // namespace sim
