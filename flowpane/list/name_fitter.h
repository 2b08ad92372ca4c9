#pragma once

#include <string>
#include <unordered_map>

#include "common/win/gdi.h"

// Shortens program names to the width that a row has for them.
class NameFitter {
 public:
  static constexpr int kWidestName = 160;

  NameFitter();

  // The name if it fits, else its longest beginning that fits with "...", else the empty text.
  std::wstring FitDisplayName(const std::wstring& name);

  // In pixels, in the list's font.
  int Measure(const std::wstring& text) const;

 private:
  std::wstring Shorten(const std::wstring& name) const;

  UniqueFont font_;
  UniqueMemoryDc dc_;  // Deleted first, which deselects the font.

  // The same names come again every second, and measuring costs more than all else in a refresh.
  std::unordered_map<std::wstring, std::wstring> fitted_;
};
