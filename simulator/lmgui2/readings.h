#pragma once

namespace sim {

// Two of the engine's promises leave two ways open, and a page must work either way. The stand-in
// takes the first way of each unless the environment variable FLOWPANE_PAGE_ENGINE names the
// other, by the words below separated by commas. It is read when a page is made.
inline constexpr wchar_t kReadingsVariable[] = L"FLOWPANE_PAGE_ENGINE";
// Where the pointer passes from one element to another, the mouseover comes before the mouseout.
inline constexpr wchar_t kOverBeforeOut[] = L"over-before-out";
// unbind(event, f) removes f's listeners of the event alone.
inline constexpr wchar_t kUnbindOneFunction[] = L"unbind-one-function";

struct Readings {
  static Readings FromEnvironment();

  bool over_before_out = false;
  bool unbind_one_function = false;
};

}  // namespace sim
