#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <vector>

#include "netengine/processes/process_row.h"
#include "sdk/file_detector.h"

enum class QueryScope { kLocalAndNetwork, kLocalOnly };

// Asks about the paths in as few requests as possible. Answers the last request's result, which is
// the first that fails, or E_FAIL without paths. On success there are as many results as the
// detector gave answers, each at its path's position; the positions left over are fresh identities.
HRESULT QueryDetector(IYfcDetector& detector, const std::wstring& access_key,
                      std::span<const std::wstring> paths, std::vector<YSoftIdentity>& results,
                      QueryScope scope);
