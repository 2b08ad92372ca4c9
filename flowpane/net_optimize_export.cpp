#include <new>

#include "netengine/net_optimize.h"

extern "C" INetOptimize* __cdecl GetYNetOptimize() { return new (std::nothrow) YNetOptimize; }
