#include "common/thread.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "common/event.h"

namespace {

struct Worker {
  unsigned Run(unsigned answer) {
    go.Wait(INFINITE);
    if (answer == 0) throw std::runtime_error("must not end the process");
    return answer;
  }

  YEvent go;
};

TEST(Thread, EndsWithTheMembersAnswerOrSwallowsItsException) {
  for (const unsigned answer : {7u, 0u}) {
    Worker worker;
    worker.go.Create(true);
    const UniqueHandle thread = StartMemberThread(&worker, &Worker::Run, answer);
    EXPECT_TRUE(IsThreadRunning(thread));
    worker.go.Set();
    EXPECT_TRUE(WaitThreadForever(thread));
    DWORD code = 1;
    GetExitCodeThread(thread.get(), &code);
    EXPECT_EQ(code, answer);
  }
  EXPECT_FALSE(WaitThreadForever({}));
}

TEST(Event, AnswersByWhatIsSignalled) {
  YEvent manual;
  YEvent automatic;
  EXPECT_EQ(manual.Set(), -1);
  EXPECT_EQ(WaitForEitherEvent(manual, automatic, 0), -2);

  ASSERT_TRUE(manual.Create(true) && automatic.Create(false));
  EXPECT_EQ(manual.Set() + automatic.Set(), 0);
  EXPECT_EQ(WaitForEitherEvent(manual, automatic, 0), 0);
  EXPECT_EQ(WaitForEitherEvent(manual, automatic, 0), 0);
  manual.Reset();
  EXPECT_EQ(WaitForEitherEvent(manual, automatic, 0), 1);
  EXPECT_EQ(WaitForEitherEvent(manual, automatic, 0), -1);
}

}  // namespace
