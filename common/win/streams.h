#pragma once

#include <windows.h>
#include <objidl.h>

#include <string>
#include <string_view>

#include "common/win/com_ptr.h"

// A stream, positioned at its start, that owns a copy of the bytes. Null when memory is short.
ComPtr<IStream> MakeMemoryStream(std::string_view bytes);

// Reads as many bytes as the stream says it has, and answers those that came.
std::string ReadStream(IStream& stream);
