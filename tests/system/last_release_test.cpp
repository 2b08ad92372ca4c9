// What the module holds of the suite it gives back when the last panel or engine goes, each on the
// worker of its library. So the host's Release never waits for a library, whether the library is
// slow at that moment or never answers again, and what it held is given back once it answers.

#include <windows.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "common/text.h"
#include "common/thread.h"
#include "common/win/handles.h"
#include "sdk/net_optimize.h"
#include "simulator/faults/hang.h"
#include "simulator/faults/held_objects.h"
#include "simulator/yplinqn/process_watch.h"
#include "tests/support/registry_value.h"
#include "tests/support/slots.h"
#include "tests/support/stage.h"
#include "tests/system/system_test.h"

namespace test {
namespace {

// As the hang switch names them.
constexpr const wchar_t* kLibraries[] = {L"ysysopteng", L"ytoolupd", L"yfcdetect",
                                         L"lmtutil",    L"yplinqn",  L"ytallyx"};

// A slow library answers after this, far beyond any bound of the module's.
constexpr DWORD kStallMs = 20'000;

// A Release without Destroy gives the engine's libraries up after a second, as Destroy does. The
// rest is for a lane that shares its cores with others.
constexpr double kHeldAtMostMs = 3 * kGiveUpThreadMs + 2000;

// The named libraries answer nothing until End, or until the stall is over.
class Stall {
 public:
  explicit Stall(const wchar_t* libraries) {
    SetEnvironmentVariableW(sim::kStallVariable, libraries);
    ended_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    thread_.reset(CreateThread(nullptr, 0, &Stall::Run, this, 0, nullptr));
  }
  ~Stall() { End(); }

  void End() {
    SetEvent(ended_.get());
    WaitForSingleObject(thread_.get(), INFINITE);
  }

 private:
  static DWORD WINAPI Run(void* self) {
    WaitForSingleObject(static_cast<Stall*>(self)->ended_.get(), kStallMs);
    SetEnvironmentVariableW(sim::kStallVariable, nullptr);
    return 0;
  }

  UniqueHandle ended_;
  UniqueHandle thread_;
};

// How long the call holds this thread, which is the host's window thread. One that holds it for
// good ends the test, which would otherwise wait for good.
double MillisecondsHeldBy(const std::function<void()>& call) {
  struct Guard {
    static DWORD WINAPI Run(void* returned) {
      constexpr DWORD kForGoodMs = 60'000;
      if (WaitForSingleObject(returned, kForGoodMs) == WAIT_OBJECT_0) return 0;
      std::fputs("The call holds the host's window thread for good\n", stderr);
      std::fflush(stderr);
      TerminateProcess(GetCurrentProcess(), 3);
      return 0;
    }
  };
  const UniqueHandle returned{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  const UniqueHandle guard{CreateThread(nullptr, 0, &Guard::Run, returned.get(), 0, nullptr)};
  const auto start = std::chrono::steady_clock::now();
  call();
  const std::chrono::duration<double, std::milli> held = std::chrono::steady_clock::now() - start;
  SetEvent(returned.get());
  WaitForSingleObject(guard.get(), INFINITE);
  return held.count();
}

bool IsModuleLoaded() { return GetModuleHandleW(L"flowpane.dll") != nullptr; }

// How the last user of the suite goes.
enum class Ending {
  kPanelDestroyedThenReleased,
  kPanelReleasedWithoutDestroy,
  kEngineObjectAfterThePanel,  // Stopped first; released once the panel is gone.
};

enum class Silence { kSlow, kForGood };

using LastReleaseCase = std::tuple<Ending, const wchar_t*, Silence>;

class LastRelease : public SystemTest, public testing::WithParamInterface<LastReleaseCase> {
 protected:
  void SetUp() override {
    RememberLineSpeed();
    // Off line, so that the forum's link is offered; without the tray, so that it goes through the
    // domain helper in the install folder.
    constexpr size_t kUnresolvableLength = 300;  // Longer than any host name may be.
    WriteSetting(L"probe_hosts", L"1", std::wstring(kUnresolvableLength, L'x').c_str());
    DeleteStageFile(L"vrxtray.exe");
    install_.emplace(L"SOFTWARE\\Corvane\\AntiVirus", L"ProgramPath", StagePath());
  }

  void TearDown() override {
    SystemTest::TearDown();
    SetEnvironmentVariableW(sim::kHangVariable, nullptr);
  }

  // Until the panel has opened the forum through the domain helper, and its engine hears of
  // processes through the event library: then the module holds an object of each.
  void UseThePanel() {
    ASSERT_TRUE(host().Open());
    ASSERT_TRUE(Eventually([&] { return panel().IsOffLine(); }));
    // A retry that fails offers the forum.
    panel().Click(layout::kRefreshLink);
    ASSERT_TRUE(Eventually([&] {
      panel().Click(layout::kForumLink);
      return CountReports("pelmora_createprocess_by_svc") > 0;
    }));
    ASSERT_TRUE(Eventually(sim::IsWatchingProcesses));
    ASSERT_TRUE(sim::HoldsObjectsOf(L"lmtutil"));
    ASSERT_TRUE(sim::HoldsObjectsOf(L"yplinqn"));
  }

  void StartEngineObject() {
    const auto get = GetExport<GetNetOptimizeFunction>(host().module(), "GetYNetOptimize");
    ASSERT_NE(get, nullptr);
    engine_object_ = get();
    ASSERT_NE(engine_object_, nullptr);
    CallSlot<BOOL>(engine_object_, 1);
    ASSERT_TRUE(Eventually([&] { return CallSlot<BOOL>(engine_object_, 3) == TRUE; }));
  }

  std::optional<ScopedRegistryValue> install_;
  const INetOptimize* engine_object_ = nullptr;
};

TEST_P(LastRelease, HoldsTheHostForNoLibraryAndGivesBackWhatItHeld) {
  const auto [ending, library, silence] = GetParam();
  ASSERT_NO_FATAL_FAILURE(UseThePanel());
  if (ending == Ending::kEngineObjectAfterThePanel) {
    ASSERT_NO_FATAL_FAILURE(StartEngineObject());
  }
  host().Hide();

  std::function<void()> last_release = [&] { host().ReleaseTab(); };
  switch (ending) {
    case Ending::kPanelDestroyedThenReleased:
      host().tab()->Destroy();
      break;
    case Ending::kPanelReleasedWithoutDestroy:
      break;
    case Ending::kEngineObjectAfterThePanel:
      CallSlot<BOOL>(engine_object_, 2);
      host().DestroyTab();
      last_release = [&] { CallSlot<void>(engine_object_, 5); };
      break;
  }

  std::optional<Stall> slow;
  if (silence == Silence::kSlow) {
    slow.emplace(library);
  } else {
    ASSERT_TRUE(SetEnvironmentVariableW(sim::kHangVariable, library));
  }
  EXPECT_LT(MillisecondsHeldBy(last_release), kHeldAtMostMs);
  if (!slow) return;

  // Once the library answers, everything is given back and the module's threads end.
  slow->End();
  host().UnloadModule();
  EXPECT_TRUE(Eventually([] { return !IsModuleLoaded(); }));
  EXPECT_FALSE(sim::HoldsObjectsOf(L"lmtutil"));
  EXPECT_FALSE(sim::HoldsObjectsOf(L"yplinqn"));
}

std::string Name(const testing::TestParamInfo<LastReleaseCase>& info) {
  constexpr const char* kEndings[] = {"PanelDestroyedThenReleased", "PanelReleasedWithoutDestroy",
                                      "EngineObjectAfterThePanel"};
  constexpr const char* kSilences[] = {"Slow", "ForGood"};
  const auto [ending, library, silence] = info.param;
  return std::string{kEndings[static_cast<int>(ending)]} + '_' + WideToUtf8(library) + '_' +
         kSilences[static_cast<int>(silence)];
}

INSTANTIATE_TEST_SUITE_P(, LastRelease,
                         testing::Combine(testing::Values(Ending::kPanelDestroyedThenReleased,
                                                          Ending::kPanelReleasedWithoutDestroy,
                                                          Ending::kEngineObjectAfterThePanel),
                                          testing::ValuesIn(kLibraries),
                                          testing::Values(Silence::kSlow, Silence::kForGood)),
                         Name);

using LateStart = SystemTest;

// The last panel goes while its engine, given up, is still starting, held up by a slow event
// library: the event centre that the engine then subscribes to is given back once it unsubscribes.
TEST_F(LateStart, GivesTheEventCentreBackOnceTheEngineUnsubscribes) {
  RememberLineSpeed();
  Stall slow{L"yplinqn"};
  ASSERT_TRUE(host().Open());
  host().Hide();
  host().DestroyTab();
  slow.End();

  host().UnloadModule();
  ASSERT_TRUE(Eventually([] { return !IsModuleLoaded(); }));
  EXPECT_FALSE(sim::HoldsObjectsOf(L"yplinqn"));
}

}  // namespace
}  // namespace test
