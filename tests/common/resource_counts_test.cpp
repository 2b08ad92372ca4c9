#include "tests/support/resource_counts.h"

#include <gtest/gtest.h>

#include "common/event.h"
#include "common/thread.h"
#include "common/win/gdi.h"
#include "tests/support/waiting.h"

namespace {

// Every leak check in the tree rests on these counters, so each is shown a deliberate leak.
TEST(ResourceCounts, SeeALeakAndSeeItsOwnerFreeIt) {
  const int handles = test::CountKernelHandles();
  const int objects = test::CountGdiObjects();
  const int threads = test::CountThreads();
  const size_t bytes = test::CountHeapBytes();
  constexpr size_t kBlockSize = 100'000;
  {
    YEvent stop;
    stop.Create(true);
    const UniquePen pen{CreatePen(PS_SOLID, 1, 0)};
    const UniqueResource<void*, free> block{malloc(kBlockSize)};
    UniqueHandle thread = StartMemberThread(&stop, &YEvent::Wait, INFINITE);

    EXPECT_EQ(test::CountKernelHandles(), handles + 2);
    EXPECT_EQ(test::CountGdiObjects(), objects + 1);
    EXPECT_EQ(test::CountThreads(), threads + 1);
    EXPECT_GE(test::CountHeapBytes(), bytes + kBlockSize);
    EXPECT_TRUE(block);

    stop.Set();
    JoinThread(thread);
  }
  EXPECT_EQ(test::CountKernelHandles(), handles);
  EXPECT_EQ(test::CountGdiObjects(), objects);
  EXPECT_TRUE(test::WaitUntil([&] { return test::CountThreads() == threads; }));
  EXPECT_LT(test::CountHeapBytes(), bytes + kBlockSize);
}

}  // namespace
