#pragma once

#include <windows.h>

#include <memory>

#include "common/win/gdi_plus.h"

// Drawing with GDI+ images. Rectangles are in pixels, and an empty one draws nothing.

// 0 by 0 for an image that did not load.
SIZE TgImageSize(Gdiplus::Image& image);

void TgDrawImage(Gdiplus::Graphics& graphics, Gdiplus::Image& image, const RECT& destination,
                 const RECT& source, const Gdiplus::ImageAttributes* attributes = nullptr);

// A part of the image as a bitmap of its own, so that stretching it cannot read its neighbours.
std::unique_ptr<Gdiplus::Bitmap> TgCutImage(Gdiplus::Image& image, const RECT& part);

// Keeps a stretched image from fading out along its border.
void TgKeepEdgesSolid(Gdiplus::ImageAttributes& attributes);

// Both set the colour matrix. `opacity` runs from 0 to 1.
void TgSetOpacity(Gdiplus::ImageAttributes& attributes, float opacity);
void TgSetGrayscale(Gdiplus::ImageAttributes& attributes);

// How much each channel adds to a colour's brightness, in percent.
inline constexpr int kTgRedBrightness = 30;
inline constexpr int kTgGreenBrightness = 59;
inline constexpr int kTgBlueBrightness = 11;
