#pragma once

#include <windows.h>

#include <cstdint>

// The colours are 0xAARRGGBB.
struct TgThumbLook {
  uint32_t color = 0x32000000;
  uint32_t hot_color = 0x64000000;
  uint32_t border_color = 0;
  bool square_ends = false;
};

// Draws the thumb of a scroll bar, a little clear of the track's ends.
void TgDrawThumb(HDC dc, RECT thumb, const RECT& track, const TgThumbLook& look, bool hot);
