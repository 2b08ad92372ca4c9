// Works the staged flowpane.dll, and the panel's page, for a long time and requires that the host
// ends up holding no more than after a warm-up. CI runs a short form; scripts/soak asks for the
// full one.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "common/scope_exit.h"
#include "common/text.h"
#include "simulator/faults/hang.h"
#include "simulator/panel_driver/panel_layout.h"
#include "tests/pages/list_churn.h"
#include "tests/pages/page_test.h"
#include "tests/soak/leak_watch.h"
#include "tests/support/debug_output.h"
#include "tests/support/registry_value.h"
#include "tests/support/resource_counts.h"
#include "tests/support/stage.h"
#include "tests/support/suite_records.h"
#include "tests/whole_suite/whole_suite.h"

namespace test {
namespace {

struct Length {
  int lives;
  int refreshes;
  int loads;
  int refills;
  int stuck_shows;  // For each library that never answers.
};

Length ChosenLength() {
  constexpr Length kShort{
      .lives = 12, .refreshes = 400, .loads = 8, .refills = 2'000, .stuck_shows = 10};
  constexpr Length kFull{
      .lives = 200, .refreshes = 10'000, .loads = 100, .refills = 100'000, .stuck_shows = 200};
  return std::getenv("FLOWPANE_FULL_SOAK") ? kFull : kShort;
}

void ExpectFlat(const LeakWatch& watch, int count, const char* what) {
  const testing::AssertionResult verdict = watch.IsFlat();
  EXPECT_TRUE(verdict);
  std::printf("After %d %s:%s\n", count, what, verdict.message());
}

// How far a panel gets before it is destroyed, give or take a random delay.
enum class Moment { kCreated, kPageLoaded, kListShown, kTestingSpeed };
constexpr Moment kMoments[] = {Moment::kCreated, Moment::kPageLoaded, Moment::kListShown,
                               Moment::kTestingSpeed};

class Soak : public testing::Test, public WholeSuite {
 protected:
  Soak() {
    std::printf("--gtest_random_seed=%d\n", seed_);
    harness().StartProgram(L"heronget.exe", {900'000, 90'000});
    harness().StartProgram(L"syncagent.exe", {30'000, 10'000});
  }

  void TearDown() override {
    ClosePanel();
    EXPECT_THAT(script_errors_.Take(), testing::IsEmpty());
  }

  // Warms up with a life that reaches each moment, then runs so many more.
  void SoakLives(int count, const char* what, const std::function<void()>& after_each) {
    for (const Moment moment : kMoments) {
      ASSERT_TRUE(Live(moment, kLongestDelayMs));
      after_each();
    }
    const LeakWatch watch;
    for (int life = 0; life < count; ++life) {
      // Delays of every magnitude, as the narrowest races lie just behind each moment.
      const DWORD delay_ms = Random(kLongestDelayMs >> Random(kDelayHalvings));
      ASSERT_TRUE(Live(kMoments[life % std::size(kMoments)], delay_ms)) << "life " << life;
      after_each();
    }
    ExpectFlat(watch, count, what);
  }

  // Refreshes and paints the list while programs, known to the suite or not, start and end.
  void RefreshAmongVisitors(int refreshes) {
    constexpr int kRefreshesPerVisitor = 40;
    constexpr size_t kVisitorsAtOnce = 4;
    std::deque<uint32_t> visitors;
    for (int refresh = 0; refresh < refreshes; ++refresh) {
      if (refresh % kRefreshesPerVisitor == 0) visitors.push_back(StartVisitor());
      if (visitors.size() > kVisitorsAtOnce) {
        harness().DismissProgram(visitors.front());
        visitors.pop_front();
      }
      Refresh();
    }
    for (const uint32_t pid : visitors) harness().DismissProgram(pid);
  }

  static constexpr UINT_PTR kListTimer = 10000;

  void Refresh() {
    SendMessageW(host().tab_window(), WM_TIMER, kListTimer, 0);
    PumpMessages();
  }

  uint32_t StartVisitor() {
    constexpr const wchar_t* kImages[] = {L"lumiplay.exe", L"pinesurf.exe", L"feedpoll.exe",
                                          L"sysupdate.exe", L"pinesurf.exe"};
    // The same for all: the page engine keeps up to 2,048 drawn texts a font, and a cache that is
    // still filling with new numbers would look like a leak.
    constexpr sim::Rates kRates{200'000, 50'000};
    return harness().StartProgram(kImages[visitors_++ % std::size(kImages)], kRates);
  }

 private:
  static constexpr DWORD kLongestDelayMs = 512;
  static constexpr DWORD kDelayHalvings = 9;

  DWORD Random(DWORD most) { return std::uniform_int_distribution<DWORD>{0, most}(random_); }

  bool Live(Moment moment, DWORD delay_ms) {
    // Only a machine that knows no network yet is measured unasked.
    RememberLineSpeed();
    if (moment == Moment::kTestingSpeed) DeleteStageFile(L"data\\netuser.ini");

    if (!host().Open() || !WaitUntil([&] { return HasReached(moment); })) return false;
    PumpFor(delay_ms);
    host().Hide();
    host().DestroyTab();
    host().TakeCommands();  // The host's own record would grow.
    return !host().tab_window();
  }

  bool HasReached(Moment moment) {
    switch (moment) {
      case Moment::kPageLoaded:
        return host().IsTabReady();
      case Moment::kListShown:
        return host().IsTabReady() && panel().IsListShown();
      case Moment::kTestingSpeed:
        return host().IsTabReady() && panel().IsListMasked();
      default:
        return true;
    }
  }

  const int seed_ = testing::UnitTest::GetInstance()->random_seed();
  std::mt19937 random_{static_cast<uint32_t>(seed_)};
  size_t visitors_ = 0;
  DebugOutput script_errors_;
};

TEST_F(Soak, PanelsDestroyedAtRandomMoments) {
  SoakLives(ChosenLength().lives, "panels", [] {});
}

TEST_F(Soak, ModuleLoadedAndUnloaded) {
  SoakLives(ChosenLength().loads, "loads", [this] {
    // Once the last panel's workers have let go of the suite.
    host().UnloadModule();
    EXPECT_TRUE(WaitUntil([] { return !GetModuleHandleW(L"flowpane.dll"); }));
  });
}

TEST_F(Soak, ListRefreshedWhileProcessesComeAndGo) {
  constexpr int kWarmUpRefreshes = 400;
  RememberLineSpeed();
  ASSERT_TRUE(OpenPanel());
  // Proves that this is the timer whose messages Refresh sends. Its own ticks go on, and take the
  // last visitors off the list.
  ASSERT_TRUE(KillTimer(host().tab_window(), kListTimer));
  host().tab()->Activate(true);

  RefreshAmongVisitors(kWarmUpRefreshes);
  const LeakWatch watch;
  RefreshAmongVisitors(ChosenLength().refreshes);
  ExpectFlat(watch, ChosenLength().refreshes, "refreshes");
  EXPECT_TRUE(panel().IsListShown());
}

// The page alone, its program list refilled as the module refills it, with programs, processes and
// fold states at random.
class PageSoak : public PageTest {
 protected:
  void SetUp() override {
    std::printf("--gtest_random_seed=%d\n", seed_);
    OpenPanel();
  }

  const int seed_ = testing::UnitTest::GetInstance()->random_seed();
};

TEST_F(PageSoak, ListRefilledWithChurn) {
  constexpr int kWarmUpRefills = 1'000;
  ListDriver driver{page_};
  ListChurn churn{static_cast<uint32_t>(seed_)};
  int reports = 0;  // Lines from the page: script errors, where they arose, anything else.
  int errors = 0;
  int wrong = 0;
  int most_elements = 0;
  const auto refill = [&](int count) {
    most_elements = 0;
    for (int i = 0; i < count; ++i) {
      const ListRefill next = churn.Next();
      const Lines reported = driver.Refill(next);
      reports += static_cast<int>(reported.size());
      errors += static_cast<int>(std::ranges::count_if(
          reported, [](const std::string& line) { return line.starts_with("script error"); }));
      wrong += driver.Shown() != driver.Expected(next);
      most_elements = std::max(most_elements, driver.ElementCount());
      PumpMessages();  // Draws it, as the panel's refresh does.
    }
  };
  // From its largest refill on, the list is to hold as many elements as it does then.
  EXPECT_THAT(driver.Refill(ListChurn::Largest()), testing::IsEmpty());
  refill(kWarmUpRefills);
  const int warm_elements = driver.ElementCount();
  const LeakWatch watch;
  refill(ChosenLength().refills);
  ExpectFlat(watch, ChosenLength().refills, "refills");
  std::printf("  script errors: %d (in %d lines from the page), refills shown wrong: %d\n", errors,
              reports, wrong);
  std::printf(
      "  list elements: %d after the warm-up, at most %d since; the largest refill needs %d\n",
      warm_elements, most_elements, driver.MostNeeded());
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(wrong, 0);
  EXPECT_LE(most_elements, warm_elements);
  EXPECT_EQ(warm_elements, driver.MostNeeded());
}

// A library of the suite that never answers again once it is told to hang, and what its stuck
// calls may hold: one thread a component (five for the speed test's downloads), the handles that
// those threads hold, and the library itself when nothing else keeps it loaded.
struct StuckLibrary {
  const wchar_t* name;  // As the hang switch names it.
  StuckCalls stuck;
};

constexpr StuckLibrary kStuckLibraries[] = {
    {L"ysysopteng", {.threads = 1, .handles = 6, .libraries = 1}},
    {L"ytoolupd", {.threads = 5, .handles = 1, .libraries = 1}},
    {L"yfcdetect", {.threads = 1, .handles = 3, .libraries = 1}},
    {L"lmtutil", {.threads = 1, .handles = 1}},
    {L"yplinqn", {.threads = 2, .handles = 5}},
    {L"ytallyx", {.threads = 1, .handles = 4}},
};

// Each library in turn stops answering for good, with those before it still stuck, while the user
// shows and hides the panel again and again: a speed test each time, since none has ever passed, a
// program that starts now and then, and a click on the forum's link. However often it is asked, a
// library holds no more than one stuck call; and the host, once the panel is gone, nothing else.
TEST_F(Soak, LibrariesStuckForGood) {
  constexpr int kShowsPerVisitor = 20;
  // Off line, so that the forum's link is offered; without the tray, so that it goes through the
  // domain helper in the install folder.
  WriteSetting(L"probe_hosts", L"1", std::wstring(300, L'x').c_str());
  DeleteStageFile(L"vrxtray.exe");
  const ScopedRegistryValue install{L"SOFTWARE\\Corvane\\AntiVirus", L"ProgramPath", StagePath()};
  const ScopeExit unhang{[] {
    SetEnvironmentVariableW(sim::kHangVariable, nullptr);
    SetEnvironmentVariableW(sim::kStallVariable, nullptr);
  }};
  // A stuck call keeps the module loaded, with what it holds for itself: so does the warm-up.
  const UniqueModule kept{LoadLibraryW(StagePath(L"flowpane.dll").c_str())};

  // Whether the forum's page has been opened since the last look.
  const auto forum_opened = [] {
    return std::ranges::any_of(TakeReports(), [](const std::string& report) {
      return report.starts_with("pelmora_createprocess_by_svc") &&
             report.find("forum-6412-1.html") != std::string::npos;
    });
  };
  const auto live = [&](int shows, bool warm_up = false) {
    std::vector<uint32_t> visitors;
    DeleteFileW(StagePath(L"data\\netuser.ini").c_str());
    ASSERT_TRUE(host().Open());
    ASSERT_TRUE(WaitUntil([&] { return host().IsTabReady(); }));
    for (int show = 0; show < shows; ++show) {
      if (show % kShowsPerVisitor == 0) visitors.push_back(StartVisitor());
      host().Hide();
      host().Show();
      // Once the panel knows that it is off line, a retry fails and offers the forum.
      panel().Click(sim::layout::kRefreshLink);
      PumpMessages();
      panel().Click(sim::layout::kForumLink);
      PumpMessages();
    }
    if (warm_up) {
      // What the first page loads stays for good. A slow machine may not yet have failed a speed
      // test, and offered the link, by the last show.
      ASSERT_TRUE(WaitUntil([&] { return panel().IsOffLine(); }));
      panel().Click(sim::layout::kForumLink);
      ASSERT_TRUE(WaitUntil(forum_opened));
    }
    host().Hide();
    host().DestroyTab();
    host().UnloadModule();
    host().TakeCommands();
    for (const uint32_t pid : visitors) harness().DismissProgram(pid);
  };
  ASSERT_NO_FATAL_FAILURE(live(kShowsPerVisitor, /*warm_up=*/true));
  // Then each library is slow in turn, as at a busy start, so that the warm-up has been through
  // every state that a library's silence shows; each slow call ends once it answers.
  const int threads = CountThreads();
  std::wstring slow;
  for (const StuckLibrary& library : kStuckLibraries) {
    slow += (slow.empty() ? L"" : L",") + std::wstring{library.name};
    ASSERT_TRUE(SetEnvironmentVariableW(sim::kStallVariable, slow.c_str()));
    ASSERT_NO_FATAL_FAILURE(live(kShowsPerVisitor));
    ASSERT_TRUE(SetEnvironmentVariableW(sim::kStallVariable, nullptr));
    ASSERT_TRUE(WaitUntil([&] { return CountThreads() <= threads; }))
        << "still in " << WideToUtf8(library.name);
  }

  std::wstring stuck;
  for (const StuckLibrary& library : kStuckLibraries) {
    const std::string name = WideToUtf8(library.name);
    const LeakWatch before{library.stuck};
    stuck += (stuck.empty() ? L"" : L",") + std::wstring{library.name};
    ASSERT_TRUE(SetEnvironmentVariableW(sim::kHangVariable, stuck.c_str()));
    ASSERT_NO_FATAL_FAILURE(live(kShowsPerVisitor));
    // What is stuck by now holds what it holds; however often it is asked again, it takes no more.
    const LeakWatch once_stuck;
    ASSERT_NO_FATAL_FAILURE(live(ChosenLength().stuck_shows));
    ExpectFlat(once_stuck, ChosenLength().stuck_shows, (name + " stuck: shows").c_str());
    ExpectFlat(before, kShowsPerVisitor + ChosenLength().stuck_shows,
               (name + " stuck: shows since it answered").c_str());
    EXPECT_TRUE(GetModuleHandleW((library.name + std::wstring{L".dll"}).c_str()))
        << "never reached: " << WideToUtf8(library.name);
  }
}

}  // namespace
}  // namespace test
