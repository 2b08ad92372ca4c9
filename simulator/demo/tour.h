#pragma once

#include <string>

namespace sim {

// Starts the suite, walks through the panel with the mouse, and writes a PNG of each state into
// the folder. The suite must have nothing saved yet. Throws when the panel does not follow.
void TakeTour(const std::wstring& folder);

}  // namespace sim
