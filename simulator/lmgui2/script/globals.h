#pragma once

#include "simulator/lmgui2/script/runtime.h"

namespace sim {

// Adds the engine's functions to the root table.
void InstallGlobals(Runtime& runtime);

}  // namespace sim
