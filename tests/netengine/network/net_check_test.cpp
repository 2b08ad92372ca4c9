#include "netengine/network/net_check.h"

#include <gtest/gtest.h>

#include "netengine/network/host_lookup.h"
#include "simulator/sockets/sockets.h"
#include "tests/support/resource_counts.h"
#include "tests/support/waiting.h"

namespace {

constexpr DWORD kShortMs = 10;

// With a label longer than a name may have, so that no resolver is asked.
const std::wstring kImpossibleHost = std::wstring(300, L'x') + L".invalid";

class NetCheck : public testing::Test {
  const sim::ScopedWinsock winsock_;
};

TEST_F(NetCheck, AnswersWhetherTheHostResolvesAndKeepsTheAnswerWhenStopped) {
  for (const auto& [host, connected] :
       {std::pair<std::wstring, bool>{L"localhost", true}, {kImpossibleHost, false}}) {
    YNetCheck check{{host}, kShortMs, INFINITE};
    check.Start();
    EXPECT_EQ(check.WaitResult(), connected);
    check.Stop();
    EXPECT_EQ(check.WaitResult(), connected);
  }
}

TEST_F(NetCheck, WaitingForAProbeThatNeverComesEndsAsNotConnected) {
  EXPECT_FALSE(YNetCheck({L"localhost"}, kShortMs, kShortMs).WaitResult());

  YEvent cancel;
  cancel.Create(true);
  cancel.Set();
  EXPECT_FALSE(YNetCheck({L"localhost"}, kShortMs, INFINITE).WaitResult(&cancel));
}

TEST_F(NetCheck, RunsOneThreadUntilItsLastHolderStopsAndCanBeStartedAgain) {
  const int threads = test::CountThreads();
  YNetCheck idle{{L"localhost"}, INFINITE};
  idle.Start();
  idle.Start();
  EXPECT_EQ(test::CountThreads(), threads + 1);
  idle.Stop();
  EXPECT_EQ(test::CountThreads(), threads + 1);
  idle.Stop();
  EXPECT_TRUE(test::WaitUntil([&] { return test::CountThreads() == threads; }));

  YNetCheck check{{L"localhost"}, kShortMs, test::kPatienceMs};
  check.Stop();
  check.Start();
  EXPECT_TRUE(check.WaitResult());
  check.Stop();
}

TEST_F(NetCheck, ACancelledLookUpIsNeverTakenForAFailedOne) {
  YEvent cancel;
  cancel.Create(true);
  cancel.Set();
  const int threads = test::CountThreads();
  for (int round = 0; round < 20; ++round) EXPECT_NE(LookUpHost(L"localhost", cancel), false);
  // The system's workers that ran the look-ups go once idle. Wine can fault when a process ends
  // while one of them is still winding down, which would fail a run that passed.
  EXPECT_TRUE(test::WaitUntil([&] { return test::CountThreads() <= threads; }));
}

}  // namespace
