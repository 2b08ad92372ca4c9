#pragma once

#include <string_view>

// Which programs are favoured. Any other number is a mode that protects and caps nothing.
enum NetworkMode : int {
  kModeNone = 0,  // Until the first SetMode.
  kModeGame = 1,
  kModeInternet = 2,
  kModeDownload = 3,
  kModeVideo = 4,
};

// The mode that the host names by a word. An unknown word means the internet mode.
constexpr NetworkMode NetworkModeFromWord(std::wstring_view word) {
  if (word == L"game") return kModeGame;
  if (word == L"download") return kModeDownload;
  if (word == L"video") return kModeVideo;
  return kModeInternet;
}
