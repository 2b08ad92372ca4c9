#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "common/win/gdi.h"
#include "simulator/lmgui2/paint/mask.h"
#include "simulator/lmgui2/tree/style.h"

namespace sim {

// One face at one size, which remembers the texts that it has lately measured and drawn.
class Font {
 public:
  Font(const std::wstring& family, int size, bool bold);

  int size() const { return size_; }
  int line_height() const { return metrics_.tmHeight; }

  int Measure(const std::wstring& text) { return Find(text).width; }
  // The text, or as much of its beginning as fits the width with an ellipsis after it.
  std::wstring Shorten(const std::wstring& text, int width);
  // The text's shape, with the start of its baseline at (0, 0).
  std::shared_ptr<const Mask> Draw(const std::wstring& text);

 private:
  struct Line {
    int width = 0;
    std::shared_ptr<const Mask> shape;
  };

  Line& Find(const std::wstring& text);

  int size_;
  UniqueFont font_;
  UniqueMemoryDc dc_;  // Deleted first, which deselects the font.
  TEXTMETRICW metrics_{};
  std::unordered_map<std::wstring, Line> lines_;
};

// A page's fonts, each made once.
class Fonts {
 public:
  Font& Get(const Style& style);
  void Clear() { fonts_.clear(); }

 private:
  std::map<std::tuple<int, bool, std::wstring>, Font> fonts_;
};

}  // namespace sim
