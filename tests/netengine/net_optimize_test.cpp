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
  EXPECT_EQ(stop(), 0);
  EXPECT_EQ(refresh(), 0);
  EXPECT_EQ(set_mode(L"video"), 0);

  EXPECT_EQ(start(), 1);
  EXPECT_TRUE(test::WaitUntil([&] { return refresh() == 1; }));
  const std::pair<const wchar_t*, int> words[] = {
      {L"game", 1}, {L"Game", 2}, {L"download", 3}, {L"internet", 2}, {L"video", 4}};
  int previous = 0;
  for (const auto& [word, mode] : words) EXPECT_EQ(set_mode(word), std::exchange(previous, mode));

  EXPECT_EQ(set_mode(nullptr), 0);
  EXPECT_EQ((CallSlot<int, IBundle*>(object, 4, nullptr)), 0);
  EXPECT_EQ(start(), 1);
  EXPECT_EQ(set_mode(L"game"), 4) << "still the same engine, in the same mode";

  EXPECT_EQ(stop(), 0);
  EXPECT_EQ(start(), 1);
  EXPECT_EQ(set_mode(L"game"), 0) << "a new engine";
  stop();
  CallSlot<void>(object, 5);
}

// Starting an engine reaches the process list, which must cost the host nothing but the list.
TEST(NetOptimize, ComesThroughAProcessListThatNeverAnswers) {
  ASSERT_TRUE(SetEnvironmentVariableW(sim::kHangVariable, L"ysysopteng"));
  HMODULE module = LoadLibraryW(test::StagePath(L"flowpane.dll").c_str());
  ASSERT_NE(module, nullptr);
  const auto get = reinterpret_cast<GetNetOptimizeFunction>(
      reinterpret_cast<void*>(GetProcAddress(module, "GetYNetOptimize")));
  ASSERT_NE(get, nullptr);
  const INetOptimize* object = get();
  EXPECT_EQ(CallSlot<BOOL>(object, 1), 1);
  YBundle request;
  request.SetString(L"mode", L"game");
  CallSlot<int, IBundle*>(object, 4, &request);
  EXPECT_EQ((CallSlot<int, IBundle*>(object, 4, &request)), kModeGame) << "a running engine";
  EXPECT_EQ(CallSlot<BOOL>(object, 2), 0);
  CallSlot<void>(object, 5);
  EXPECT_TRUE(FreeLibrary(module));
  SetEnvironmentVariableW(sim::kHangVariable, nullptr);
}

}  // namespace
