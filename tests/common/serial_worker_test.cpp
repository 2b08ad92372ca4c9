#include "common/serial_worker.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "common/event.h"
#include "common/thread.h"
#include "common/win/critical_section.h"
#include "tests/support/resource_counts.h"
#include "tests/support/waiting.h"

namespace {

constexpr DWORD kShortGiveUpMs = 50;

class Record {
 public:
  void Add(int value) {
    const ScopedLock lock{lock_};
    values_.push_back(value);
  }

  std::vector<int> values() {
    const ScopedLock lock{lock_};
    return values_;
  }

 private:
  CriticalSection lock_;
  std::vector<int> values_;
};

TEST(SerialWorker, RunsWhatEveryThreadGivesItInOrderAndFinishesItAll) {
  constexpr int kTasksPerThread = 50;
  Record record;
  SerialWorker worker{test::kPatienceMs};
  UniqueHandle other = StartThread([&] {
    for (int i = 0; i < kTasksPerThread; ++i) worker.Post([&, i] { record.Add(1000 + i); });
    return 0u;
  });
  for (int i = 0; i < kTasksPerThread; ++i) worker.Post([&, i] { record.Add(i); });
  JoinThread(other);
  EXPECT_TRUE(worker.Run([&] { record.Add(-1); }, test::kPatienceMs));
  worker.Post([&] { record.Add(-2); });
  worker.Finish();

  const std::vector<int> values = record.values();
  ASSERT_EQ(values.size(), 2u * kTasksPerThread + 2);
  EXPECT_EQ(std::vector(values.end() - 2, values.end()), (std::vector{-1, -2}));
  for (const int first : {0, 1000}) {
    std::vector<int> own;
    for (const int value : values) {
      if (value >= first && value < first + kTasksPerThread) own.push_back(value - first);
    }
    EXPECT_EQ(own.size(), size_t{kTasksPerThread});
    EXPECT_TRUE(std::ranges::is_sorted(own));
  }
}

TEST(SerialWorker, GivesUpOnATaskThatDoesNotReturnAndLetsItsThreadFinishAlone) {
  const int threads = test::CountThreads();
  YEvent release;
  release.Create(true);
  auto record = std::make_shared<Record>();
  {
    SerialWorker worker{kShortGiveUpMs};
    worker.Post([&release] { release.Wait(INFINITE); });
    worker.Post([record] { record->Add(1); });
    EXPECT_FALSE(worker.Run([record] { record->Add(2); }, kShortGiveUpMs));
    worker.Finish();
    EXPECT_TRUE(record->values().empty());

    // However often it is asked again, what it is given waits behind the stuck task, on the same
    // thread.
    constexpr int kAskedAgain = 20;
    const int handles = test::CountKernelHandles();
    for (int value = 3; value < 3 + kAskedAgain; ++value) {
      EXPECT_FALSE(worker.Run([record, value] { record->Add(value); }, 0));
      worker.Finish();
      EXPECT_TRUE(worker.IsBusy());
    }
    EXPECT_LE(test::CountThreads(), threads + 1);
    EXPECT_EQ(test::CountKernelHandles(), handles);
    EXPECT_TRUE(record->values().empty());
  }

  // The stuck thread still has its tasks, and does them in order once it can.
  release.Set();
  EXPECT_TRUE(test::WaitUntil([&] { return record->values().size() == 22; }));
  const std::vector<int> values = record->values();
  EXPECT_TRUE(std::ranges::is_sorted(values));
  EXPECT_TRUE(test::WaitUntil([&] { return test::CountThreads() == threads; }));
}

// Busy is not stuck: a task under way counts as stuck only once a wait for it has run out, whether
// for its own turn or for all that was queued, and only until it is done. A wait that is cut short
// gives nothing up.
TEST(SerialWorker, CountsATaskAsStuckFromAWaitThatRanOutUntilItIsDone) {
  const std::function<bool(SerialWorker&, uint64_t)> give_ups[] = {
      [](SerialWorker& worker, uint64_t turn) {
        return worker.AwaitTurn(turn, Deadline{kShortGiveUpMs});
      },
      [](SerialWorker& worker, uint64_t) { return worker.Finish(Deadline{kShortGiveUpMs}); },
  };
  YEvent started;
  YEvent release;
  YEvent cut;
  for (YEvent* event : {&started, &release, &cut}) ASSERT_TRUE(event->Create(true));
  ASSERT_EQ(cut.Set(), 0);
  const HANDLE cut_short[] = {cut.handle()};
  SerialWorker worker;
  for (const auto& give_up : give_ups) {
    for (YEvent* event : {&started, &release}) ASSERT_EQ(event->Reset(), 0);
    const uint64_t held = worker.PostInTurn([&] {
      started.Set();
      release.Wait(INFINITE);
    });
    ASSERT_TRUE(started.Wait(test::kPatienceMs));
    EXPECT_TRUE(worker.IsBusy());
    EXPECT_FALSE(worker.IsStuck());
    EXPECT_FALSE(worker.AwaitTurn(held, Deadline{test::kPatienceMs}, cut_short));
    EXPECT_FALSE(worker.IsStuck()) << "its waiter left, but nobody gave up on it";

    EXPECT_FALSE(give_up(worker, held));
    EXPECT_TRUE(worker.IsStuck());
    const uint64_t behind = worker.PostInTurn([] {});
    release.Set();
    EXPECT_TRUE(worker.AwaitTurn(behind, Deadline{test::kPatienceMs}));
    EXPECT_FALSE(worker.IsStuck());
  }
}

// A worker for calls that may be dropped keeps only so many waiting, and takes more as it catches
// up.
TEST(SerialWorker, KeepsAtMostSoManyWaitingBehindAStuckTask) {
  constexpr size_t kMostWaiting = 3;
  YEvent started;
  started.Create(true);
  YEvent release;
  release.Create(true);
  auto record = std::make_shared<Record>();
  SerialWorker worker{kShortGiveUpMs, kMostWaiting};
  ASSERT_TRUE(worker.Post([&] {
    started.Set();
    release.Wait(INFINITE);
  }));
  ASSERT_TRUE(started.Wait(test::kPatienceMs));
  for (int value = 1; value <= 5; ++value) {
    EXPECT_EQ(worker.Post([record, value] { record->Add(value); }), value <= 3) << value;
  }
  release.Set();
  EXPECT_TRUE(test::WaitUntil([&] { return record->values().size() == kMostWaiting; }));
  EXPECT_TRUE(worker.Run([record] { record->Add(6); }, test::kPatienceMs));
  EXPECT_EQ(record->values(), (std::vector{1, 2, 3, 6}));
}

TEST(SerialWorker, HoldsNoThreadWhileIdle) {
  const int threads = test::CountThreads();
  SerialWorker worker;
  Record record;
  for (const int value : {1, 2}) {
    EXPECT_TRUE(worker.Run([&, value] { record.Add(value); }, test::kPatienceMs));
    EXPECT_TRUE(test::WaitUntil([&] { return test::CountThreads() == threads; }));
  }
  EXPECT_EQ(record.values(), (std::vector{1, 2}));
}

// Several tasks handed over first and waited for after, behind one that holds the worker for a
// while: each turn is done once the tasks before it are, and a wait for it that ends first takes
// nothing from it.
TEST(SerialWorker, AnswersForEachTurnOnceItAndThoseBeforeItAreDone) {
  YEvent release;
  ASSERT_TRUE(release.Create(/*manual_reset=*/true));
  auto record = std::make_shared<Record>();
  SerialWorker worker;
  const uint64_t held = worker.PostInTurn([&release] { release.Wait(INFINITE); });
  const uint64_t first = worker.PostInTurn([record] { record->Add(1); });
  const uint64_t second = worker.PostInTurn([record] { record->Add(2); });
  ASSERT_NE(held, 0u);
  EXPECT_LT(held, first);
  EXPECT_LT(first, second);
  EXPECT_FALSE(worker.AwaitTurn(first, Deadline{0})) << "behind the one that holds the worker";
  EXPECT_FALSE(worker.AwaitTurn(0, Deadline{test::kPatienceMs})) << "a task never queued";

  release.Set();
  EXPECT_TRUE(worker.AwaitTurn(second, Deadline{test::kPatienceMs}));
  EXPECT_TRUE(worker.AwaitTurn(first, Deadline{0}));
  EXPECT_EQ(record->values(), (std::vector{1, 2}));
}

}  // namespace
