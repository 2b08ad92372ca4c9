#pragma once

#include <windows.h>

#include <string_view>

// Both centre the title in the rectangle, in the device context's font and text colour, and with a
// shadow unless its colour is kTgNoColor.
void TgDrawHorizontalTitle(HDC dc, std::wstring_view title, const RECT& rect, COLORREF shadow);

// One character below the other.
void TgDrawVerticalTitle(HDC dc, std::wstring_view title, const RECT& rect, COLORREF shadow);
