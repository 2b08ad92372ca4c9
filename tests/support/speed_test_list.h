#pragma once

#include <cstdint>

namespace test {

// Replaces the staged speed-test list by one that names this port of 127.0.0.1. An engine reads
// the list when it is built.
void PointSpeedTestAt(uint16_t port);

}  // namespace test
