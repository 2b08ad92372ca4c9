#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/win/critical_section.h"

// The suite's list of known games, under the host's folder. Any thread may ask.
class YGameList {
 public:
  // True when the file name is a listed game's and all of that game's side files lie beside it.
  // The list is read at the first question, and again for as long as it yields nothing.
  bool IsGame(std::wstring_view image_path);

 private:
  struct Game {
    std::wstring program;
    std::vector<std::wstring> side_files;  // Relative to the program's folder.
  };

  void Load();

  CriticalSection lock_;  // Innermost.
  std::vector<Game> games_;
};
