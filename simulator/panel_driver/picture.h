#pragma once

#include <windows.h>

#include <string>

#include "common/win/dib.h"

namespace sim {

// What the display shows in that rectangle, opaque. Empty on failure.
DibSurface CaptureScreen(const RECT& area);

// Creates or replaces the file. The picture's pixels count as premultiplied by their alpha.
bool SavePng(const DibSurface& picture, const std::wstring& path);

}  // namespace sim
