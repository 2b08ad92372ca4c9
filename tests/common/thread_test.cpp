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

TEST(Thread, JoinsAgainstWhatIsLeftOfOneDeadline) {
  const Deadline passed{0};
  EXPECT_EQ(passed.RemainingMs(), 0u);
  EXPECT_EQ(Deadline{INFINITE}.RemainingMs(), INFINITE);
  EXPECT_LE(Deadline{5000}.RemainingMs(), 5000u);

  YEvent go;
  ASSERT_TRUE(go.Create(true));
  UniqueHandle waiting = StartOutlivingThread([&go] { go.Wait(INFINITE); });
  UniqueHandle done = StartThread([] { return 0u; });
  ASSERT_TRUE(waiting && done && WaitThreadForever(done));
  UniqueHandle still_waiting{[&] {
    HANDLE copy = nullptr;
    DuplicateHandle(GetCurrentProcess(), waiting.get(), GetCurrentProcess(), &copy, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    return copy;
  }()};

  // A passed deadline still counts a thread that has ended, and gives up one that runs.
  EXPECT_TRUE(JoinOrGiveUp(done, passed));
  EXPECT_FALSE(JoinOrGiveUp(waiting, passed));
  EXPECT_FALSE(waiting);
  go.Set();
  EXPECT_TRUE(WaitThreadForever(still_waiting));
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
