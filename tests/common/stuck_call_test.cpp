#include "common/stuck_call.h"

#include <gtest/gtest.h>

#include "common/event.h"
#include "common/thread.h"
#include "common/win/handles.h"
#include "tests/support/waiting.h"

namespace {

// What a test lets a thread of the component get to: an answer, then the end of the thread; and
// what the thread tells: that it has left.
struct Moments {
  bool Create() {
    return answer.Create(/*manual_reset=*/true) && left.Create(/*manual_reset=*/true) &&
           end.Create(/*manual_reset=*/true);
  }

  YEvent answer;
  YEvent left;
  YEvent end;
};

// A call given up on a busy machine answers in the end: once its thread has left the component,
// the component is free again, without waiting for the thread to end, however often it happens;
// another thread's leaving frees nothing.
TEST(StuckCall, ForgetsAGivenUpThreadOnceItLeaves) {
  StuckCall component;
  for (int round = 0; round < 3; ++round) {
    Moments moments;
    ASSERT_TRUE(moments.Create());
    auto& [answer, left, end] = moments;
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

// On a busy machine a thread may leave the component just as its owner gives up on it, or between
// two owners giving up on it: it is not remembered once it has left, however often that happens.
// A later thread that the system gives the same id, as it gives the ids of ended threads again, is
// remembered as any other (played here by one thread that leaves and enters again).
TEST(StuckCall, KeepsNoThreadThatHasLeft) {
  const struct {
    const char* what;
    bool given_up_before_it_leaves;
    bool enters_again;
    bool stuck;
  } cases[] = {{"left as it was given up", false, false, false},
               {"given up again after it left", true, false, false},
               {"a thread of the same id started since", false, true, true}};
  StuckCall component;
  for (const auto& [what, given_up_before_it_leaves, enters_again, stuck] : cases) {
    for (int round = 0; round < 3; ++round) {
      Moments moments;
      ASSERT_TRUE(moments.Create());
      auto& [answer, left, end] = moments;
      UniqueHandle thread = StartThread([&] {
        component.Enter();
        answer.Wait(INFINITE);
        component.Leave();
        if (enters_again) component.Enter();
        left.Set();
        end.Wait(INFINITE);
        return 0u;
      });
      UniqueHandle joined = DuplicateForWaiting(thread);
      if (given_up_before_it_leaves) {
        component.Remember(thread);
        EXPECT_TRUE(component.IsStuck());
      }
      answer.Set();
      ASSERT_TRUE(left.Wait(test::kPatienceMs));
      EXPECT_FALSE(JoinOrGiveUp(thread, 0, component));
      EXPECT_EQ(component.IsStuck(), stuck) << what << ", round " << round;
      end.Set();
      JoinThread(joined);
      EXPECT_FALSE(component.IsStuck()) << what << ", round " << round;
    }
  }
}

}  // namespace
