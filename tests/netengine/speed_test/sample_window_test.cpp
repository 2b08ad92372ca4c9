#include "netengine/speed_test/sample_window.h"

#include <gtest/gtest.h>

TEST(SampleWindow, SettlesAndPicksItsResult) {
  const struct {
    const char* what;
    std::vector<uint32_t> samples;
    bool stable;
    uint32_t result;
  } cases[] = {
      {"empty", {}, false, 0},
      {"too few", {5000, 5000, 5000, 5000, 5000}, false, 5000},
      {"settled", {100000, 103000, 99000, 101000, 98000, 100000}, true, 103000},
      {"close, but rising", {0, 1000, 1001, 1002, 1003, 1004}, false, 1003},
      {"level once", {0, 1000, 1001, 1001, 1003, 1004}, true, 1003},
      {"6% off", {0, 1060, 940, 1000, 1000, 1000}, true, 1060},
      {"more than 6% off", {0, 1061, 941, 1000, 999, 999}, false, 1061},
      {"a spike is no result", {0, 1000, 9000, 1000, 1000, 1001}, false, 2600},
      {"silence", {0, 0, 0, 0, 0, 0}, true, 0},
      {"no overflow", std::vector<uint32_t>(6, UINT32_MAX), true, UINT32_MAX},
  };
  for (const auto& [what, samples, stable, result] : cases) {
    SampleWindow window;
    for (const uint32_t sample : samples) window.Add(sample);
    EXPECT_EQ(window.IsStable(), stable) << what;
    EXPECT_EQ(window.Result(), result) << what;
  }
}
