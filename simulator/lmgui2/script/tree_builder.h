#pragma once

#include "simulator/lmgui2/script/runtime.h"

namespace sim {

// Builds the elements that a script's nested arrays describe, then runs their "lm-call" functions.
void BuildTree(Runtime& runtime, const Value& nodes, const Value& parent);

}  // namespace sim
