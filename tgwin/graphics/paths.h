#pragma once

#include <windows.h>

#include "common/win/gdi_plus.h"

// Adds a closed figure with rounded corners. Without both radii it is the plain rectangle.
void TgAddRoundRect(Gdiplus::GraphicsPath& path, const RECT& rect, SIZE radii);
