#pragma once

#include <string_view>

#include "netengine/network_mode.h"

// The words by which the page and the host name the modes. Anything unknown is the internet mode.

constexpr const wchar_t* ModeName(int mode) {
  switch (mode) {
    case kModeGame:
      return L"game";
    case kModeDownload:
      return L"download";
    case kModeVideo:
      return L"video";
    default:
      return L"internet";
  }
}

constexpr NetworkMode ModeFromName(std::wstring_view word) { return NetworkModeFromWord(word); }
