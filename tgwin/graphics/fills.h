#pragma once

#include <windows.h>

// An opaque fill that leaves the device context's colours as they were.
void TgFillSolid(HDC dc, const RECT& rect, COLORREF color);

enum class TgGradientDirection { kLeftToRight, kTopToBottom };

void TgFillGradient(HDC dc, const RECT& rect, COLORREF from, COLORREF to,
                    TgGradientDirection direction);
