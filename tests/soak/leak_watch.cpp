/*
 * Compares counts of what the process holds now with the lowest counts seen at construction. The
 * table kCounters drives both halves: start_ and slack_ run parallel to it by index, so a new row
 * is measured, compared and printed without further code. The lists of modules, GDI objects and
 * handles play no part in the verdict; they only name what is new once IsFlat has given up.
 */
#include "tests/soak/leak_watch.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "common/text.h"
#include "tests/support/resource_counts.h"

namespace test {
namespace {

struct Counter {
  const char* name;
  int64_t (*count)();
  int64_t slack = 0;
  int StuckCalls::*stuck = nullptr;  // What stuck calls may add, so much for each.
  int64_t each = 1;
};

// Gives counting functions of different return types the one signature that Counter::count can
// point to.
template <auto Count>
int64_t Widened() {
  return static_cast<int64_t>(Count());
}

constexpr Counter kCounters[] = {
    {"kernel handles", Widened<CountKernelHandles>, 0, &StuckCalls::handles},
    {"GDI objects", Widened<CountGdiObjects>},
    {"threads", Widened<CountThreads>, 0, &StuckCalls::threads},
    {"mapped files", Widened<CountMappedFiles>, 0, &StuckCalls::libraries},
    {"modules", Widened<CountModules>, 0, &StuckCalls::libraries},
    {"TLS slots", Widened<CountTlsSlots>},
    {"heap bytes", Widened<CountHeapBytes>, LeakWatch::kHeapSlackBytes, &StuckCalls::libraries,
     StuckCalls::kLibraryHeapBytes}};

constexpr DWORD kLookPeriodMs = 200;

}  // namespace

// The lowest of several looks: whatever is only passing would hide a leak of its size.
LeakWatch::LeakWatch(StuckCalls stuck) : start_(std::size(kCounters), INT64_MAX) {
  for (const Counter& counter : kCounters) {
    // For one stuck library the heap may grow by 32 KB + 1 * 128 KB = 160 KB, and modules and
    // mapped files by one each. A counter with no stuck member gets its own slack alone.
    slack_.push_back(counter.slack + (counter.stuck ? stuck.*counter.stuck * counter.each : 0));
  }
  constexpr int kLooks = 6;
  for (int look = 0; look < kLooks; ++look) {
    PumpFor(kLookPeriodMs);
    for (size_t i = 0; i < start_.size(); ++i)
      start_[i] = std::min(start_[i], kCounters[i].count());
  }
  modules_ = ModuleNames();
  gdi_objects_ = GdiObjects();
  handles_ = KernelHandles();
}

// Every counter has to be within its slack in the same look; one flat look is enough to succeed. A
// count that has fallen is no growth.
testing::AssertionResult LeakWatch::IsFlat(DWORD patience_ms) const {
  const ULONGLONG deadline = GetTickCount64() + patience_ms;
  while (true) {
    PumpFor(kLookPeriodMs);
    bool flat = true;
    testing::Message figures;
    for (size_t i = 0; i < start_.size(); ++i) {
      const int64_t now = kCounters[i].count();
      const bool grew = now > start_[i] + slack_[i];
      flat &= !grew;
      figures << "\n  " << kCounters[i].name << (grew ? " LEAK: " : ": ") << start_[i] << " -> "
              << now;
    }
    if (flat) return testing::AssertionSuccess() << figures;
    // Tested after the look, so a patience of 0 still gives one full look, after one period of
    // dispatching.
    if (GetTickCount64() >= deadline) {
      for (const std::wstring& name : ModuleNames()) {
        if (std::ranges::find(modules_, name) == modules_.end()) {
          figures << "\n  loaded since: " << WideToUtf8(name);
        }
      }
      // Compared by handle value, so a new object that was given the value of one from the start
      // is counted but not listed.
      for (void* object : GdiObjects()) {
        if (std::ranges::find(gdi_objects_, object) == gdi_objects_.end()) {
          figures << "\n  made since: " << WideToUtf8(DescribeGdiObject(object));
        }
      }
      const std::string handles = DescribeHandlesSince(handles_);
      if (!handles.empty()) figures << "\n  handles since:" << handles;
      return testing::AssertionFailure() << figures;
    }
  }
}

}  // namespace test
