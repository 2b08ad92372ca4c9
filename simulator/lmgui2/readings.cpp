/*
 * Turns an environment variable into two switches by splitting it at commas and comparing whole
 * words; unknown words are passed over, and an unset variable leaves both switches off.
 */
#include "simulator/lmgui2/readings.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace sim {

Readings Readings::FromEnvironment() {
  std::wstring words(GetEnvironmentVariableW(kReadingsVariable, nullptr, 0), L'\0');
  words.resize(
      GetEnvironmentVariableW(kReadingsVariable, words.data(), static_cast<DWORD>(words.size())));
  Readings readings;
  for (std::wstring_view rest = words; !rest.empty();) {
    const std::wstring_view word = rest.substr(0, rest.find(L','));
    // The last word has no comma behind it, so the step is limited to what is left.
    rest.remove_prefix(std::min(word.size() + 1, rest.size()));
    readings.over_before_out |= word == kOverBeforeOut;
    readings.unbind_one_function |= word == kUnbindOneFunction;
  }
  return readings;
}

}  // namespace sim
