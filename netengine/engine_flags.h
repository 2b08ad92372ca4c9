#pragma once

#include <atomic>

// Set for good once the user has lifted a cap. Until then the sampler leaves alone the caps that
// the network monitor applies on somebody else's behalf.
inline std::atomic<bool> CapLiftedFlag{false};

// True while the panel is hidden: new processes are then identified without the network.
inline std::atomic<bool> EngineBackgroundFlag{true};
