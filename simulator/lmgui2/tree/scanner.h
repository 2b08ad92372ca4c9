#pragma once

#include <optional>
#include <string_view>

namespace sim {

// Reads the words and numbers of an attribute's text. Blanks and commas only separate them.
class Scanner {
 public:
  explicit Scanner(std::wstring_view text) : rest_(text) {}

  // Each takes nothing when what it wants does not come next.
  bool Take(std::wstring_view lower_case_word);
  std::optional<float> TakeNumber();
  std::optional<wchar_t> TakeLetter();

 private:
  void SkipSeparators();
  bool TakeCharacter(wchar_t character);
  // Adds the digits that come next to `value`, and answers how many there were.
  int TakeDigits(double& value);

  std::wstring_view rest_;
};

}  // namespace sim
