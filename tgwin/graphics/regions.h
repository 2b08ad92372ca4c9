#pragma once

#include <windows.h>

#include "common/win/gdi.h"

// The part of the rectangle that lies in `clip`; all of it for a null one.
UniqueRegion TgRegionWithin(const RECT& rect, HRGN clip);

// The same, counted from the rectangle's top-left corner.
UniqueRegion TgLocalRegion(const RECT& rect, HRGN clip);

// Narrows the clip region to one that is given in the coordinates of drawing, wherever the viewport
// origin has been moved.
void TgIntersectClip(HDC dc, HRGN region);
