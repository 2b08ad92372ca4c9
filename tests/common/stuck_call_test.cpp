#include "common/stuck_call.h"

#include <gtest/gtest.h>

#include "common/event.h"
#include "common/thread.h"
#include "common/win/handles.h"
#include "tests/support/resource_counts.h"
#include "tests/support/waiting.h"

namespace {

// A call given up on a busy machine answers in the end: once its thread has left the component,
// nothing of it is kept, without anyone asking first, however often it happens.
TEST(StuckCall, ForgetsAGivenUpThreadOnceItLeaves) {
  StuckCall component;
  YEvent answer;
  ASSERT_TRUE(answer.Create(/*manual_reset=*/true));
  // What the first thread of the test makes for good.
  UniqueHandle first = StartThread([] { return 0u; });
  JoinThread(first);
  const int handles = test::CountKernelHandles();
  for (int round = 0; round < 3; ++round) {
    answer.Reset();
    UniqueHandle thread = StartThread([&] {
      answer.Wait(INFINITE);
      component.Leave();
      return 0u;
    });
    EXPECT_FALSE(JoinOrGiveUp(thread, 0, component));
    EXPECT_TRUE(component.IsStuck());
    answer.Set();
    ASSERT_TRUE(test::WaitUntil([&] { return test::CountKernelHandles() <= handles; }));
  }
  EXPECT_FALSE(component.IsStuck());

  // Another thread's leaving is not the stuck one's.
  answer.Reset();
  UniqueHandle thread = StartThread([&] {
    answer.Wait(INFINITE);
    return 0u;
  });
  EXPECT_FALSE(JoinOrGiveUp(thread, 0, component));
  component.Leave();
  EXPECT_TRUE(component.IsStuck());
  answer.Set();
  EXPECT_TRUE(test::WaitUntil([&] { return !component.IsStuck(); }));
}

}  // namespace
