#pragma once

#include <windows.h>

#include <string_view>

#include "sdk/downloader.h"

namespace sim {

// Fetches an "http://" address and throws the bytes away. S_OK when the server answered 200 and
// closed the connection, E_ABORT when cancelled, E_INVALIDARG for any other kind of address, else
// E_FAIL. `progress` may be null.
HRESULT HttpGet(std::wstring_view url, IProgress* progress);

}  // namespace sim
