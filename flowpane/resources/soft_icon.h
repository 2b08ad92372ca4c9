#pragma once

#include <string>

// The icon file that the suite has for a program, preferably `size` pixels wide; empty when it has
// none.
std::wstring GetSoftIconPath(int program_id, int size);

// The address from which the page loads the icon of a row. There always is one.
std::wstring GetSoftIconUrl(int program_id);
