#include "netengine/processes/process_list.h"

#include <algorithm>
#include <optional>

#include <gmock/gmock.h>

#include "common/thread.h"
#include "simulator/catalog/catalog.h"
#include "simulator/faults/hang.h"
#include "simulator/harness/harness.h"
#include "tests/support/fake_process_list.h"
#include "tests/support/resource_counts.h"
#include "tests/support/slots.h"
#include "tests/support/waiting.h"

namespace {

using test::CallSlot;

TEST(ProcessList, HasItsOperationsInTheLibrarysSlots) {
  test::FakeProcessList fake;
  fake.processes = {{.pid = 8, .image_path = L"a.exe"}};
  const IProcessList* list = &fake;
  for (const int slot : {2, 3, 4, 5, 14}) CallSlot<void>(list, slot);
  CallSlot<void, uint32_t>(list, 13, fake.kUnusedPids + 1);
  CallSlot<void, int>(list, 16, 0);
  EXPECT_THAT(fake.calls, testing::ElementsAre("Release", "Prepare", "Finish", "Enumerate",
                                               "EndKillBatch", "Kill 1", "SetFilter 0"));

  uint32_t count = 0;
  ProcessListRecord record;
  CallSlot<void, uint32_t*>(list, 17, &count);
  CallSlot<void, uint32_t, ProcessListRecord*>(list, 18, 0, &record);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(record.pid, 8u);
}

TEST(ProcessList, ReadsIdentitiesFromTheLibraryBesideTheModule) {
  sim::Harness harness;
  const uint32_t pid = harness.StartProgram(L"StarVale.exe");
  YProcessList list;
  YEvent stop;
  ASSERT_TRUE(stop.Create(/*manual_reset=*/true));
  EXPECT_EQ(list.Enumerate(stop), std::nullopt);
  list.Open();

  const std::vector<YProcessRow> rows = list.Enumerate(stop).value();
  const auto row = std::ranges::find(rows, pid, &YProcessRow::pid);
  ASSERT_NE(row, rows.end());
  EXPECT_EQ(row->image_path, harness.ImagePath(L"StarVale.exe"));
  EXPECT_EQ(row->identity, (YSoftIdentity{.list_class = sim::kListClassOrdinary,
                                          .softid = sim::kGameId,
                                          .name = L"星谷远征",
                                          .kind = kKindGame,
                                          .further_texts = {},
                                          .process_name = L"StarVale.exe"}));
}

// Each wait ends at its own signal, or at Close; the library's worker is given up.
TEST(ProcessList, LetsGoOfALibraryThatNeverAnswers) {
  ASSERT_TRUE(SetEnvironmentVariableW(sim::kHangVariable, L"ysysopteng"));
  YEvent stop;
  ASSERT_TRUE(stop.Create(/*manual_reset=*/true));
  {
    YProcessList list{nullptr, /*give_up_ms=*/10};
    list.Open();
    list.Prepare();
    UniqueHandle stopper = StartThread([&] { return static_cast<unsigned>(stop.Set()); });
    EXPECT_EQ(list.Enumerate(stop), std::nullopt) << "ended by its signal, from another thread";
    JoinThread(stopper);
    EXPECT_EQ(stop.Reset(), 0);

    list.Close();
    YEvent never;
    ASSERT_TRUE(never.Create(/*manual_reset=*/true));
    EXPECT_EQ(list.Enumerate(never), std::nullopt) << "ended by the Close";
    list.Kill(std::vector<uint32_t>{test::FakeProcessList::kUnusedPids}, never);
  }

  // However many engines come and go meanwhile, none starts a worker beside the stuck one, and
  // none waits for its answers.
  const int threads = test::CountThreads();
  constexpr int kEngines = 10;
  for (int engine = 0; engine < kEngines; ++engine) {
    YProcessList list{nullptr, /*give_up_ms=*/10};
    list.Open();
    EXPECT_EQ(list.Enumerate(stop), std::nullopt);
    list.Close();
  }
  EXPECT_LE(test::CountThreads(), threads);
  SetEnvironmentVariableW(sim::kHangVariable, nullptr);
}

// A library that takes longer than the patience still gets the kill batches that came meanwhile,
// in order, and nothing of a reload that was left out.
TEST(ProcessList, CarriesOutTheKillsThatCameWhileTheLibraryWasSlow) {
  test::FakeProcessList fake;
  YEvent slow_call;
  YEvent answer;
  YEvent let_go;
  for (YEvent* event : {&slow_call, &answer, &let_go}) ASSERT_TRUE(event->Create(true));
  fake.on_call = [&](const std::string& call) {
    if (call == "Release") let_go.Set();
    if (call != "Enumerate") return;
    slow_call.Set();
    answer.Wait(INFINITE);
  };
  constexpr uint32_t kFirst = test::FakeProcessList::kUnusedPids + 1;
  YEvent stop;
  ASSERT_TRUE(stop.Create(/*manual_reset=*/true));
  {
    YProcessList list{test::FakeProcessList::GetInterface, kGiveUpThreadMs, /*patience_ms=*/10};
    list.Open();
    EXPECT_EQ(list.Enumerate(stop), std::nullopt);
    ASSERT_TRUE(slow_call.Wait(test::kPatienceMs));
    list.Kill(std::vector<uint32_t>{kFirst}, stop);
    EXPECT_EQ(list.Enumerate(stop), std::nullopt);
    list.Kill(std::vector<uint32_t>{kFirst + 1, kFirst + 2}, stop);
    answer.Set();
    list.Close();
    // Close may give up first: the library then still has its calls, in order.
    ASSERT_TRUE(let_go.Wait(test::kPatienceMs));
  }
  EXPECT_THAT(fake.calls,
              testing::ElementsAre("SetFilter 0", "Enumerate", "Kill 1", "EndKillBatch", "Kill 2",
                                   "Kill 3", "EndKillBatch", "Finish", "Release"));
}

// Round after round, an engine that goes gives up its last call inside the library, and the next
// one opens the list behind it. What that one asks meanwhile waits its turn on the one thread, and
// is carried out in order once the library answers; its list then has every process.
TEST(ProcessList, WhatIsAskedBehindAGivenUpCallIsCarriedOutOnceTheLibraryAnswers) {
  constexpr uint32_t kPid = test::FakeProcessList::kUnusedPids + 1;
  constexpr int kRounds = 3;
  test::FakeProcessList fake;
  fake.processes = {{.pid = kPid, .image_path = L"c:\\a.exe"}};
  YEvent answer;
  YEvent let_go;
  ASSERT_TRUE(answer.Create(/*manual_reset=*/false));
  ASSERT_TRUE(let_go.Create(/*manual_reset=*/true));
  fake.on_call = [&](const std::string& call) {
    if (call == "Release") let_go.Set();
    if (call == "Finish") answer.Wait(INFINITE);
  };
  YEvent stop;
  ASSERT_TRUE(stop.Create(/*manual_reset=*/true));
  const auto lists_every_process = [&](YProcessList& list) {
    const auto rows = list.Enumerate(stop);
    return rows && rows->size() == 1 && rows->front().pid == kPid;
  };
  const int threads = test::CountThreads();

  std::optional<YProcessList> list;
  list.emplace(test::FakeProcessList::GetInterface, /*give_up_ms=*/10);
  list->Open();
  ASSERT_TRUE(lists_every_process(*list));
  for (int round = 0; round < kRounds; ++round) {
    fake.calls.clear();
    list.emplace(test::FakeProcessList::GetInterface, /*give_up_ms=*/10);
    list->Open();
    list->Prepare();
    EXPECT_FALSE(lists_every_process(*list)) << round;
    list->Kill(std::vector<uint32_t>{kPid}, stop);
    EXPECT_LE(test::CountThreads(), threads + 1) << round;

    answer.Set();
    ASSERT_TRUE(test::WaitUntil([&] { return lists_every_process(*list); })) << round;
    EXPECT_THAT(fake.calls, testing::ElementsAre("Finish", "Release", "Prepare", "Kill 1",
                                                 "EndKillBatch", "SetFilter 0", "Enumerate"))
        << round;
  }
  EXPECT_EQ(let_go.Reset(), 0);
  answer.Set();
  list.reset();
  ASSERT_TRUE(let_go.Wait(test::kPatienceMs));
  EXPECT_TRUE(test::WaitUntil([&] { return test::CountThreads() == threads; }));
}

}  // namespace
