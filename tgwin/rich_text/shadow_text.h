#pragma once

#include <windows.h>

#include <string_view>

// Draws text with a soft white glow behind it, in the context's font and text colour. Of the DT_
// flags, centring, ellipses and DT_SINGLELINE count; the hint is a Gdiplus::TextRenderingHint.
// Answers 0 when nothing could be drawn.
int TgDrawShadowText(HDC dc, std::wstring_view text, const RECT& rect, UINT format,
                     int rendering_hint);
