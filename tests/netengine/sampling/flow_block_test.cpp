#include "netengine/sampling/flow_block.h"

#include <atomic>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "common/thread.h"

namespace {

constexpr DWORD kShortWaitMs = 20;

// Laid out by literal offsets, as the real monitor would.
class FlowBlock : public testing::Test {
 protected:
  static constexpr size_t kBlock = 20;  // Does not suit the 64-bit counters.
  static constexpr size_t kGuard = kBlock + 4;
  static constexpr size_t kReaders = kBlock + 8;
  static constexpr size_t kWriterWaiting = kBlock + 12;
  static constexpr size_t kCountA = kBlock + 128;
  static constexpr size_t kCountB = kBlock + 132;
  static constexpr size_t kRecords = kBlock + 536;

  void SetUp() override { LayOut(); }

  void LayOut() {
    words_.assign((kRecords + 5 * 680) / 4, 0);
    Word(12) = kBlock;
    Word(kBlock + 32) = 777;
    Word(kCountA) = 3;
    Word(kCountB) = 5;
    for (uint32_t i = 0; i < 5; ++i) Word(kRecords + i * 680 + 524) = 100 + i;
  }

  uint32_t& Word(size_t offset) { return words_[offset / 4]; }

  std::span<std::byte> Section() { return std::as_writable_bytes(std::span{words_}); }

  std::optional<size_t> Copy(DWORD timeout_ms = kShortWaitMs) {
    return CopyFlowBlock(Section(), totals_, records_, timeout_ms);
  }

  std::vector<uint32_t> words_;
  YFlowTotals totals_;
  std::vector<YFlowRecord> records_{kMostFlowRecords};
};

TEST_F(FlowBlock, CopiesTheSmallerCountBesideOtherReadersAndWritesNothing) {
  Word(kReaders) = 2;
  const std::vector<uint32_t> before = words_;
  EXPECT_EQ(Copy(), 3u);
  EXPECT_EQ(totals_.cur[kFlowReceived], 777u);
  EXPECT_EQ(records_[2].pid, 102u);
  EXPECT_EQ(records_[3].pid, 0u);
  EXPECT_EQ(words_, before);
}

TEST_F(FlowBlock, FailsOnUnsoundDataOrAHeldLockAndLeavesTheLockAsItWas) {
  const std::pair<const char*, std::function<void()>> faults[] = {
      {"block in the header", [&] { Word(12) = 0; }},
      {"odd offset", [&] { Word(12) = kBlock + 1; }},
      {"block across the end", [&] { Word(12) = words_.size() * 4 - 532; }},
      {"offset that wraps", [&] { Word(12) = 0xFFFF'FFFC; }},
      {"records across the end", [&] { Word(kCountA) = Word(kCountB) = 6; }},
      {"count that wraps", [&] { Word(kCountA) = Word(kCountB) = 0x8000'0000; }},
      {"tiny section", [&] { words_.resize(3); }},
      {"guard taken", [&] { Word(kGuard) = 1; }},
      {"writer inside", [&] { Word(kReaders) = -1; }},
      {"writer waiting", [&] { Word(kWriterWaiting) = 1; }},
  };
  for (const auto& [name, spoil] : faults) {
    LayOut();
    spoil();
    const std::vector<uint32_t> before = words_;
    EXPECT_EQ(Copy(), std::nullopt) << name;
    EXPECT_EQ(CopyFlowBlock(Section(), totals_, {}, kShortWaitMs), std::nullopt) << name;
    EXPECT_EQ(words_, before) << name;
  }
}

TEST_F(FlowBlock, WaitsForTheWriterToFinish) {
  Word(kReaders) = -1;
  UniqueHandle writer = StartThread([this] {
    Sleep(kShortWaitMs);
    Word(kCountA) = 1;
    std::atomic_ref{Word(kReaders)} = 0;
    return 0u;
  });
  EXPECT_EQ(Copy(INFINITE), 1u);
  JoinThread(writer);
}

}  // namespace
