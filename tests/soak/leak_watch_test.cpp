#include "tests/soak/leak_watch.h"

#include <cstdlib>

#include <gmock/gmock.h>

#include "common/event.h"
#include "common/scope_exit.h"
#include "common/thread.h"
#include "common/win/gdi.h"

namespace test {
namespace {

using testing::HasSubstr;

TEST(LeakWatch, FailsOnADeliberateLeakOfEachKind) {
  YEvent stop;
  stop.Create(/*manual_reset=*/true);
  const LeakWatch watch;
  const auto expect_leak = [&](const std::string& counter) {
    const testing::AssertionResult verdict = watch.IsFlat(0);
    EXPECT_FALSE(verdict) << counter;
    EXPECT_THAT(verdict.message(), HasSubstr(counter + " LEAK"));
  };
  {
    const UniqueHandle event{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    expect_leak("kernel handles");
  }
  {
    const UniquePen pen{CreatePen(PS_SOLID, 1, 0)};
    expect_leak("GDI objects");
  }
  {
    const ScopeExit free_slot{[slot = TlsAlloc()] { TlsFree(slot); }};
    expect_leak("TLS slots");
  }
  {
    const UniqueResource<void*, free> block{malloc(2 * LeakWatch::kHeapSlackBytes)};
    EXPECT_TRUE(block);
    expect_leak("heap bytes");
  }
  StartMemberThread(&stop, &YEvent::Wait, INFINITE).reset();
  expect_leak("threads");
  stop.Set();

  EXPECT_TRUE(watch.IsFlat());
}

}  // namespace
}  // namespace test
