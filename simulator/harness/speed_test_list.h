#pragma once

#include <cstdint>

namespace sim {

// Replaces the speed-test list of the suite in this process's folder by one that names this port
// of 127.0.0.1. An engine reads the list when it is built. Failures throw.
void PointSpeedTestAt(uint16_t port);

}  // namespace sim
