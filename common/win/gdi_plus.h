#pragma once

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <memory>
#include <string_view>

// Starts GDI+ for the rest of the process; call it before the first GDI+ object is made. It is
// never shut down, because the only moment left for that is under the loader lock.
bool StartGdiplus();

// Decodes an image file's bytes. The image keeps its own copy of them. Null when they are no image.
std::unique_ptr<Gdiplus::Bitmap> DecodeImage(std::string_view bytes);
