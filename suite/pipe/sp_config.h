#pragma once

#include <string>

// The host's configuration files may rename the suite's services and move their registry key.

// The name itself when no file maps it.
std::wstring MapSPName(const std::wstring& service);

// Below HKLM, with a trailing backslash. Read once.
const std::wstring& GetSPRootKeyPath();
