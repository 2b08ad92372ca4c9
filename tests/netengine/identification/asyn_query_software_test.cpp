#include "netengine/identification/asyn_query_software.h"

#include <atomic>

#include <gmock/gmock.h>

#include "common/scope_exit.h"
#include "simulator/catalog/catalog.h"
#include "simulator/faults/hang.h"
#include "tests/support/resource_counts.h"
#include "tests/support/stage.h"
#include "tests/support/waiting.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;

class AsynQuerySoftware : public testing::Test, public IAsynQueryCallBack {
 protected:
  struct Answer {
    uint32_t user;
    HRESULT result;
    std::vector<int> softids;
  };

  void OnQueryResult(std::span<const std::wstring>, std::span<const YSoftIdentity> results,
                     HRESULT result, uint32_t user) override {
    Answer& answer = answers_.emplace_back(Answer{user, result, {}});
    for (const YSoftIdentity& identity : results) answer.softids.push_back(identity.softid);
    last_user_ = user;
    Sleep(callback_ms_);
  }

  void Ask(uint32_t user, std::vector<std::wstring> paths = {L"c:\\x\\heronget.exe"}) {
    query_.AddRequest(std::move(paths), this, QueryScope::kLocalAndNetwork, user);
  }

  void StopAfter(uint32_t user) {
    EXPECT_TRUE(test::WaitUntil([&] { return last_user_ == user; }));
    query_.Stop();
  }

  std::vector<Answer> answers_;
  std::atomic<uint32_t> last_user_ = 0;
  DWORD callback_ms_ = 0;
  YAsynQuerySoftware query_;
};

TEST_F(AsynQuerySoftware, AnswersInOrderAndLoadsTheDetectorOnlyWhenAsked) {
  query_.Start();
  EXPECT_FALSE(GetModuleHandleW(L"yfcdetect.dll"));
  Ask(1, {L"c:\\x\\unknown.exe", L"C:\\X\\StarVale.exe"});
  query_.AddRequest({L"c:\\x\\unheard.exe"}, nullptr, QueryScope::kLocalOnly, 2);
  Ask(3);
  StopAfter(3);
  EXPECT_THAT(answers_, ElementsAre(FieldsAre(1, S_OK, ElementsAre(kUnknownId, sim::kGameId)),
                                    FieldsAre(3, S_OK, ElementsAre(sim::kDownloaderId))));
}

TEST_F(AsynQuerySoftware, AMissingDetectorFailsEveryQueryUntilTheNextStart) {
  test::MoveStageFile(kDetectorLibrary, L"away.dll");
  query_.Start();
  Ask(1);
  ASSERT_TRUE(test::WaitUntil([&] { return last_user_ == 1; }));
  test::MoveStageFile(L"away.dll", kDetectorLibrary);
  Ask(2);
  StopAfter(2);

  query_.Start();
  Ask(3);
  StopAfter(3);
  EXPECT_THAT(answers_,
              ElementsAre(FieldsAre(1, E_FAIL, ElementsAre()), FieldsAre(2, E_FAIL, ElementsAre()),
                          FieldsAre(3, S_OK, ElementsAre(sim::kDownloaderId))));
}

TEST_F(AsynQuerySoftware, WithoutTheAccessKeyTheDetectorIsNotLoaded) {
  test::WriteSetting(L"keys", L"detector_access_key", nullptr);
  query_.Start();
  Ask(1);
  StopAfter(1);
  EXPECT_THAT(answers_, ElementsAre(FieldsAre(1, E_FAIL, ElementsAre())));
  EXPECT_FALSE(GetModuleHandleW(L"yfcdetect.dll"));
}

TEST_F(AsynQuerySoftware, StoppingDiscardsTheBacklogForGood) {
  constexpr size_t kBacklog = 200;
  callback_ms_ = 50;
  for (size_t i = 0; i < kBacklog; ++i) Ask(1);
  query_.Start();
  StopAfter(1);
  const size_t served = answers_.size();
  EXPECT_LT(served, kBacklog);

  query_.Start();
  Ask(2);
  StopAfter(2);
  EXPECT_EQ(answers_.size(), served + 1);
}

// Engines come and go while the detector never answers: the first one's worker stays inside it,
// and no later one starts another beside it.
TEST_F(AsynQuerySoftware, NoWorkerStartsBesideOneThatIsStuckInTheDetector) {
  ASSERT_TRUE(SetEnvironmentVariableW(sim::kHangVariable, L"yfcdetect"));
  const ScopeExit unhang{[] { SetEnvironmentVariableW(sim::kHangVariable, nullptr); }};
  const int threads = test::CountThreads();
  constexpr int kEngines = 10;
  for (int engine = 0; engine < kEngines; ++engine) {
    YAsynQuerySoftware query{/*give_up_ms=*/10};
    query.Start();
    query.AddRequest({L"c:\\x\\heronget.exe"}, this, QueryScope::kLocalAndNetwork, 1);
    if (engine == 0) {
      ASSERT_TRUE(test::WaitUntil([] { return GetModuleHandleW(L"yfcdetect.dll") != nullptr; }));
    }
    query.Stop();
  }
  EXPECT_LE(test::CountThreads(), threads + 1);
  EXPECT_THAT(answers_, testing::IsEmpty());
}

// A detector that is slow rather than dead: once the stuck query has ended, the next engine's
// requests are served, those that waited first.
TEST_F(AsynQuerySoftware, AnEngineStartedBesideAStuckQueryIsServedOnceItEnds) {
  ASSERT_TRUE(SetEnvironmentVariableW(sim::kStallVariable, L"yfcdetect"));
  const ScopeExit unstall{[] { SetEnvironmentVariableW(sim::kStallVariable, nullptr); }};
  const int threads = test::CountThreads();
  {
    YAsynQuerySoftware first{/*give_up_ms=*/10};
    first.Start();
    first.AddRequest({L"c:\\x\\heronget.exe"}, this, QueryScope::kLocalAndNetwork, 1);
    ASSERT_TRUE(test::WaitUntil([] { return GetModuleHandleW(L"yfcdetect.dll") != nullptr; }));
    first.Stop();
  }
  for (int retry = 0; retry < 3; ++retry) {
    query_.Start();
    Ask(2);
    query_.Stop();
  }
  query_.Start();
  Ask(3);
  EXPECT_LE(test::CountThreads(), threads + 1);

  SetEnvironmentVariableW(sim::kStallVariable, nullptr);
  ASSERT_TRUE(test::WaitUntil([&] { return test::CountThreads() == threads; }));
  Ask(4);
  StopAfter(4);
  EXPECT_THAT(answers_, ElementsAre(FieldsAre(3, S_OK, ElementsAre(sim::kDownloaderId)),
                                    FieldsAre(4, S_OK, ElementsAre(sim::kDownloaderId))));
}

}  // namespace
