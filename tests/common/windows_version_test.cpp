#include "common/windows_version.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowsVersion, Classes) {
  constexpr bool kServer = false;
  const std::pair<OsVersion, int> cases[] = {
      {{1, true, {4, 10, 0x040A08AE}, {}}, 1},
      {{1, true, {4, 90, 0x045A0BB8}, {}}, 2},
      {{3, true, {6, 1}, {}}, 0},
      {{2, true, {3, 51}, {}}, 4},
      {{2, true, {5, 0}, {}}, 3},
      {{2, true, {5, 1}, {}}, 6},
      {{2, kServer, {5, 2}, {}}, 5},
      {{2, true, {5, 3}, {}}, 0},
      {{2, true, {6, 0}, {}}, 7},
      {{2, true, {6, 1}, {}}, 8},
      {{2, kServer, {6, 1}, {}}, 9},
      {{2, kServer, {6, 2}, {10, 0}}, 0},
      {{2, true, {6, 2}, {}}, 10},
      {{2, true, {6, 2}, {6, 3}}, 11},
      {{2, true, {6, 2}, {6, 4}}, 12},
      {{2, true, {6, 2}, {10, 0, 21995}}, 12},
      {{2, true, {10, 0}, {10, 0, 21996}}, 13},
  };
  for (size_t row = 0; row < std::size(cases); ++row) {
    EXPECT_EQ(ClassifyWindowsVersion(cases[row].first), cases[row].second) << "row " << row;
  }
  EXPECT_GE(GetWindowsVersionClass(), kWindows7);
}

}  // namespace
