#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/waiting.h"

namespace test {

// What calls that a library never lets go of may add to what the process holds: their threads,
// the handles that they hold, and the libraries that they keep loaded (each a module, a mapped file
// and what its own runtime keeps on the heap).
struct StuckCalls {
  // The stand-ins' runtime takes about 21 KB on x86 and 78 KB on x64.
  static constexpr int64_t kLibraryHeapBytes = 128 * 1024;

  int threads = 0;
  int handles = 0;
  int libraries = 0;
};

// Tells whether this process has come to hold more than it did at construction, which belongs after
// a warm-up. Only the heap has any slack.
class LeakWatch {
 public:
  // Caches and containers end a run fuller or emptier than they began it.
  static constexpr int64_t kHeapSlackBytes = 32 * 1024;

  explicit LeakWatch(StuckCalls stuck = {});

  // Dispatches messages until every count is back, as threads and what they hold take a moment to
  // go. The result's message has the figures either way.
  [[nodiscard]] testing::AssertionResult IsFlat(DWORD patience_ms = kPatienceMs) const;

 private:
  std::vector<int64_t> start_;
  std::vector<int64_t> slack_;
  // Named when a leak is found, as a name tells its cause.
  std::vector<std::wstring> modules_;
  std::vector<void*> gdi_objects_;
  std::vector<void*> handles_;
};

}  // namespace test
