#include "common/stuck_call.h"

#include <gtest/gtest.h>

#include "common/event.h"
#include "common/thread.h"
#include "common/win/handles.h"
#include "tests/support/waiting.h"

namespace {

// A call given up on a busy machine answers in the end: once its thread has left the component,
// the component is free again, without waiting for the thread to end, however often it happens;
// another thread's leaving frees nothing.
TEST(StuckCall, ForgetsAGivenUpThreadOnceItLeaves) {
  StuckCall component;
  for (int round = 0; round < 3; ++round) {
    YEvent answer;
    YEvent left;
    YEvent end;
    ASSERT_TRUE(answer.Create(/*manual_reset=*/true));
    ASSERT_TRUE(left.Create(/*manual_reset=*/true));
    ASSERT_TRUE(end.Create(/*manual_reset=*/true));
    UniqueHandle thread = StartThread([&] {
      answer.Wait(INFINITE);
      component.Leave();
      left.Set();
      end.Wait(INFINITE);
      return 0u;
    });
    UniqueHandle joined = DuplicateForWaiting(thread);
    EXPECT_FALSE(JoinOrGiveUp(thread, 0, component));
    component.Leave();
    EXPECT_TRUE(component.IsStuck());

    answer.Set();
    EXPECT_TRUE(left.Wait(test::kPatienceMs));
    EXPECT_FALSE(component.IsStuck());
    end.Set();
    JoinThread(joined);
  }
}

}  // namespace
