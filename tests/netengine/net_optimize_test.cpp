/*
 * Drives the engine as a host does, through the staged DLL and its numbered slots: start, stop,
 * refresh, set mode and release. The first test follows one host through two engines. The
 * fixture's tests make a library hang and check that Start still returns and that modes set
 * meanwhile are kept. SetMode answers the mode that was set before, which is how the tests see
 * what the engine holds.
 */
#include "sdk/net_optimize.h"

#include <gtest/gtest.h>

#include "common/bundle.h"
#include "common/dll_holder.h"
#include "netengine/network_mode.h"
#include "simulator/faults/hang.h"
#include "tests/support/slots.h"
#include "tests/support/stage.h"
#include "tests/support/waiting.h"

namespace {

using test::CallSlot;

// Through the real DLL and literal slot numbers, as the host would.
TEST(NetOptimize, LetsTheHostRunAnEngineAndSetItsModeByWord) {
  YDllHolder module;
  ASSERT_TRUE(module.Load(test::StagePath(L"flowpane.dll")));
  const auto get = module.GetExport<GetNetOptimizeFunction>("GetYNetOptimize");
  ASSERT_NE(get, nullptr);
  const INetOptimize* object = get();

  const auto start = [&] { return CallSlot<BOOL>(object, 1); };
  const auto stop = [&] { return CallSlot<BOOL>(object, 2); };
  const auto refresh = [&] { return CallSlot<BOOL>(object, 3); };
  const auto set_mode = [&](const wchar_t* word) {
    YBundle request;
    if (word) request.SetString(L"mode", word);
    return CallSlot<int, IBundle*>(object, 4, &request);
  };

  EXPECT_EQ(CallSlot<BOOL>(object, 0), 1);
  // Without an engine these calls answer 0 and do no harm.
  EXPECT_EQ(stop(), 0);
  EXPECT_EQ(refresh(), 0);
  EXPECT_EQ(set_mode(L"video"), 0);

  EXPECT_EQ(start(), 1);
  // Start may return before the engine is up, and a refresh succeeds only once it is.
  EXPECT_TRUE(test::WaitUntil([&] { return refresh() == 1; }));
  // The words are matched by case: "Game" is not known and gives 2, the same mode as "internet".
  const std::pair<const wchar_t*, int> words[] = {
      {L"game", 1}, {L"Game", 2}, {L"download", 3}, {L"internet", 2}, {L"video", 4}};
  int previous = 0;
  // exchange hands out the mode of the word before and keeps this one for the next turn, so the
  // answers run 0, 1, 2, 3, 2.
  for (const auto& [word, mode] : words) EXPECT_EQ(set_mode(word), std::exchange(previous, mode));

  // A request without a word and a null request both answer 0 and leave the mode alone, as the 4
  // below shows.
  EXPECT_EQ(set_mode(nullptr), 0);
  EXPECT_EQ((CallSlot<int, IBundle*>(object, 4, nullptr)), 0);
  EXPECT_EQ(start(), 1);
  EXPECT_EQ(set_mode(L"game"), 4) << "still the same engine, in the same mode";

  // Stop answers 0 here as well, so its result does not tell whether an engine ran.
  EXPECT_EQ(stop(), 0);
  EXPECT_EQ(start(), 1);
  EXPECT_EQ(set_mode(L"game"), 0) << "a new engine";
  stop();
  CallSlot<void>(object, 5);
}

class HostsEngine : public testing::Test {
 protected:
  // The variable belongs to the whole process and would make later tests hang too.
  void TearDown() override { SetEnvironmentVariableW(sim::kHangVariable, nullptr); }

  // Loads the module after the stand-ins are told to hang.
  void Load(const wchar_t* hanging) {
    ASSERT_TRUE(SetEnvironmentVariableW(sim::kHangVariable, hanging));
    module_ = LoadLibraryW(test::StagePath(L"flowpane.dll").c_str());
    ASSERT_NE(module_, nullptr);
    const auto get = reinterpret_cast<GetNetOptimizeFunction>(
        reinterpret_cast<void*>(GetProcAddress(module_, "GetYNetOptimize")));
    ASSERT_NE(get, nullptr);
    object_ = get();
  }

  BOOL Start() const { return CallSlot<BOOL>(object_, 1); }
  BOOL Stop() const { return CallSlot<BOOL>(object_, 2); }
  BOOL Refresh() const { return CallSlot<BOOL>(object_, 3); }
  int SetMode(const wchar_t* word) const {
    YBundle request;
    request.SetString(L"mode", word);
    return CallSlot<int, IBundle*>(object_, 4, &request);
  }
  void Release() const { CallSlot<void>(object_, 5); }

  HMODULE module_ = nullptr;
  const INetOptimize* object_ = nullptr;
};

// Starting an engine reaches the process list, which must cost the host nothing but the list.
TEST_F(HostsEngine, ComesThroughAProcessListThatNeverAnswers) {
  ASSERT_NO_FATAL_FAILURE(Load(L"ysysopteng"));
  EXPECT_EQ(Start(), 1);
  EXPECT_EQ(SetMode(L"game"), kModeNone);
  // The mode from the call before is the answer only if an engine took it.
  EXPECT_EQ(SetMode(L"game"), kModeGame) << "a running engine";
  // Stop and Release run code inside the module, so both come before FreeLibrary.
  EXPECT_EQ(Stop(), 0);
  Release();
  EXPECT_TRUE(FreeLibrary(module_));
}

// An event library that never answers holds the start up, and Start returns before it is done.
// The modes that the host sets meanwhile still reach the engine, in order.
TEST_F(HostsEngine, CarriesOutTheModesSetWhileTheEngineStarts) {
  ASSERT_NO_FATAL_FAILURE(Load(L"yplinqn"));
  EXPECT_EQ(Start(), 1);
  // The answers already follow the host's words, although the engine is still starting.
  EXPECT_EQ(SetMode(L"game"), kModeNone);
  EXPECT_EQ(SetMode(L"video"), kModeGame);
  EXPECT_TRUE(test::WaitUntil([&] { return Refresh() == 1; })) << "the engine is up";
  // Asked of the engine once it is up: "video", the last word set during the start, is the one in
  // force.
  EXPECT_EQ(SetMode(L"internet"), kModeVideo);
  EXPECT_EQ(Stop(), 0);
  Release();
  FreeLibrary(module_);
}

}  // namespace
