#pragma once

#include <string>

#include "common/win/handles.h"

namespace sim {

// Stands for a window of the suite that the panel only opens: it shows its title and can be closed.
UniqueWindow OpenPlaceholderWindow(const std::wstring& title);

}  // namespace sim
