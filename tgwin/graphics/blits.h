#pragma once

#include <windows.h>

// Three ways to draw a part of a GDI bitmap, which must not be selected anywhere. Each stretches
// `source` to `destination` without smoothing, and draws nothing unless both have an area and the
// source lies inside the bitmap.

void TgCopyBitmap(HDC dc, const RECT& destination, HBITMAP bitmap, const RECT& source);

// Pixels of the mask colour leave the destination as it was.
void TgTransparentBlt(HDC dc, const RECT& destination, HBITMAP bitmap, const RECT& source,
                      COLORREF mask_color);

// For 32-bit bitmaps only, whose alpha is not premultiplied.
void TgAlphaBlendBitmap(HDC dc, const RECT& destination, HBITMAP bitmap, const RECT& source);

// 0 by 0 for null.
SIZE TgBitmapSize(HBITMAP bitmap);
