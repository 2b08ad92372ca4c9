#pragma once

#include "simulator/harness/speed_test_list.h"

namespace test {

using sim::PointSpeedTestAt;

}  // namespace test
