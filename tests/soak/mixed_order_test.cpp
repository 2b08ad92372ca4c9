// The host, the user and slow libraries at once, in an order drawn from the test's random seed,
// with sample programs that start and end. Every step is printed as it is taken, and every failure
// gives the steps so far, so that a failing order can be replayed exactly: run the test again with
// the seed that it printed, as in --gtest_random_seed=7 (scripts/soak passes it on).
// FLOWPANE_FULL_SOAK takes many more steps, in a new order each time unless a seed is given; the
// short form takes the steps of one seed, so that a run of the tests is the same each time.
//
// After each step the host's call must have been short and the page must have reported nothing.
// At each check, once every library answers again: the header shows the mode that the engine runs,
// which is the user's last choice or the host's last navigation, and the engine holds the cap that
// the user set for the program, unless it was lifted since. At the end, once the panel is gone, the
// host holds no more than after the warm-up.

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "common/bundle.h"
#include "common/ini_file.h"
#include "common/text.h"
#include "common/thread.h"
#include "common/win/handles.h"
#include "simulator/catalog/catalog.h"
#include "simulator/faults/hang.h"
#include "simulator/panel_driver/panel_layout.h"
#include "tests/soak/leak_watch.h"
#include "tests/support/debug_output.h"
#include "tests/support/registry_value.h"
#include "tests/support/stage.h"
#include "tests/support/suite_records.h"
#include "tests/whole_suite/whole_suite.h"

namespace test {
namespace {

namespace layout = sim::layout;
using layout::Tab;

constexpr uint32_t kKb = 1024;

struct Length {
  int steps;
  int steps_between_checks;
};

Length ChosenLength() {
  constexpr Length kShort{.steps = 60, .steps_between_checks = 20};
  constexpr Length kFull{.steps = 600, .steps_between_checks = 20};
  return std::getenv("FLOWPANE_FULL_SOAK") ? kFull : kShort;
}

// The seed given, or else a new one for the full form and a fixed one for the short.
int ChosenSeed() {
  constexpr int kShortFormSeed = 13455;
  const bool given = GTEST_FLAG_GET(random_seed) != 0;
  return given || std::getenv("FLOWPANE_FULL_SOAK")
             ? testing::UnitTest::GetInstance()->random_seed()
             : kShortFormSeed;
}

// What a call of the host may take: the panel waits for the suite's libraries a second for its
// workers and a second for its engine, and a lane that shares its cores with others needs time of
// its own. A slow library stays slow far longer, so a call that waits for one shows.
constexpr DWORD kLongestHoldMs = 2 * kGiveUpThreadMs + 2'000;
constexpr DWORD kShortestStallMs = 3 * kLongestHoldMs / 2;
constexpr DWORD kLongestStallMs = 3 * kLongestHoldMs;

// Once every library answers again, what was asked meanwhile is carried out within this.
constexpr DWORD kSettleMs = 20'000;

constexpr const wchar_t* kSlowLibraries[] = {L"ysysopteng", L"ytoolupd", L"yfcdetect",
                                             L"lmtutil",    L"yplinqn",  L"ytallyx"};

// Makes the named stand-ins slow until their time is up, from a thread of its own, so that a call
// of the host that waits for one ends with the stall instead of holding the test for good.
class Stalls {
 public:
  Stalls() : stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    thread_.reset(CreateThread(nullptr, 0, &Stalls::Run, this, 0, nullptr));
  }
  Stalls(const Stalls&) = delete;
  Stalls& operator=(const Stalls&) = delete;
  ~Stalls() {
    SetEvent(stop_.get());
    WaitForSingleObject(thread_.get(), INFINITE);
    SetEnvironmentVariableW(sim::kStallVariable, nullptr);
  }

  void Stall(const wchar_t* library, DWORD duration_ms) {
    const std::lock_guard lock{mutex_};
    ULONGLONG& until = until_[library];
    until = std::max(until, GetTickCount64() + duration_ms);
    Publish();
  }

  // Every library answers again.
  void LiftAll() {
    const std::lock_guard lock{mutex_};
    until_.clear();
    Publish();
  }

 private:
  static constexpr DWORD kLookMs = 20;

  static DWORD WINAPI Run(void* self) {
    auto& stalls = *static_cast<Stalls*>(self);
    while (WaitForSingleObject(stalls.stop_.get(), kLookMs) == WAIT_TIMEOUT) {
      const std::lock_guard lock{stalls.mutex_};
      const ULONGLONG now = GetTickCount64();
      if (std::erase_if(stalls.until_, [now](const auto& stall) { return stall.second <= now; })) {
        stalls.Publish();
      }
    }
    return 0;
  }

  void Publish() {
    std::wstring names;
    for (const auto& [library, until] : until_) names += (names.empty() ? L"" : L",") + library;
    SetEnvironmentVariableW(sim::kStallVariable, names.empty() ? nullptr : names.c_str());
  }

  std::mutex mutex_;
  std::map<std::wstring, ULONGLONG> until_;
  UniqueHandle stop_;
  UniqueHandle thread_;
};

struct QuietCallback final : INavigateCallback {
  void OnNavigated(int, IBundle*) override {}
  void Release() override {}
};

// The programs by their icons' tiles, which is how the test finds their rows.
struct Known {
  const wchar_t* exe;
  int softid;
  int hue;  // In degrees.
  sim::Rates rates;
};

// The user caps the first and ends the second; each stays above the modes' programs in the list,
// whatever its caps, unless a mode shields one of them.
constexpr Known kCapped{L"farmeet.exe", sim::kMeetingId, 260, {2'400 * kKb, 100 * kKb}};
constexpr Known kEnded{L"dovepost.exe", sim::kMailId, 100, {1'600 * kKb, 60 * kKb}};

// Each mode caps their downloads in a pattern of its own, in percent of the line's speed. The
// monitor keeps the caps of an engine that has gone, and a new engine lifts only its own, so a
// program that the mode leaves alone may still have another mode's cap: the mode is known by the
// caps that it sets.
constexpr sim::Rates kModeProgramRates{200 * kKb, 20 * kKb};
constexpr const wchar_t* kModePrograms[] = {L"heronget.exe", L"lumiplay.exe", L"mistdrive.exe"};
struct ModePattern {
  Tab tab;
  uint32_t percents[3];  // 0 where the mode sets no cap.
};
constexpr ModePattern kModePatterns[] = {{Tab::kGame, {10, 20, 10}},
                                         {Tab::kInternet, {50, 0, 0}},
                                         {Tab::kDownload, {0, 30, 0}},
                                         {Tab::kVideo, {20, 0, 10}}};

constexpr const wchar_t* kVisitors[] = {L"feedpoll.exe", L"syncagent.exe"};
constexpr size_t kMostVisitors = 3;

// The video mode, and an upload cap on the program that the user caps.
constexpr char kFirstRecord[] =
    R"({"count":1,"netmode":4,"soft":[{"downspeed":0,"softid":60100008,"upspeed":300}]})";
constexpr Tab kFirstRecordMode = Tab::kVideo;
constexpr uint32_t kFirstRecordUpload = 300 * kKb;

constexpr const wchar_t* kModeWords[] = {L"video", L"game", L"download", L"internet"};

const char* TabName(Tab tab) {
  constexpr const char* kNames[] = {"video", "game", "download", "internet"};
  return kNames[static_cast<int>(tab)];
}

template <typename... Arguments>
std::string Line(const char* format, Arguments... arguments) {
  char line[256];
  std::snprintf(line, sizeof line, format, arguments...);
  return line;
}

int Hue(COLORREF colour) {
  const int red = GetRValue(colour);
  const int green = GetGValue(colour);
  const int blue = GetBValue(colour);
  const int most = std::max({red, green, blue});
  const int range = most - std::min({red, green, blue});
  if (range == 0) return -1;
  constexpr int kSextant = 60;
  int hue = most == red     ? kSextant * (green - blue) / range
            : most == green ? 2 * kSextant + kSextant * (blue - red) / range
                            : 4 * kSextant + kSextant * (red - green) / range;
  return hue < 0 ? hue + 360 : hue;
}

// Room for the record of every step from the start, so that its growth is not taken for a leak.
std::string ReservedText() {
  constexpr size_t kBytes = 512 * 1024;
  std::string text;
  text.reserve(kBytes);
  return text;
}

class MixedSoak : public testing::Test, public WholeSuite {
 protected:
  enum class Step {
    kCreate,
    kCreateAndNavigateAtOnce,
    kShow,
    kHide,
    kActivate,
    kOtherTab,
    kBackToTab,
    kNavigate,
    kDestroy,
    kRelease,
    kUnload,
    kMode,
    kSetCap,
    kLiftCap,
    kEndProgram,
    kSpeedTest,
    kRefreshLink,
    kForumLink,
    kSlowLibrary,
    kStartVisitor,
    kEndVisitor,
    kRestartEnded,
  };

  MixedSoak() {
    std::printf("--gtest_random_seed=%d\n", seed_);
    // Without the tray, the forum's page is opened through the domain helper in the install folder.
    DeleteStageFile(L"vrxtray.exe");
    RememberLineSpeed();
    StoreRecord(kFirstRecord);
    capped_pid_ = harness().StartProgram(kCapped.exe, kCapped.rates);
    ended_pid_ = harness().StartProgram(kEnded.exe, kEnded.rates);
    for (const wchar_t* exe : kModePrograms) {
      mode_pids_.push_back(harness().StartProgram(exe, kModeProgramRates));
    }
    std::printf("pids: %u capped, %u ended, %u %u %u for the modes\n", capped_pid_, ended_pid_,
                mode_pids_[0], mode_pids_[1], mode_pids_[2]);
  }

  void TearDown() override {
    stalls_.LiftAll();
    host().UnloadModule();
    PumpMessages();
  }

  // A step's name and what it drew, for the record of the steps.
  void Note(const std::string& line) {
    ++step_count_;
    steps_ += Line("\n  %d. ", step_count_) + line;
    std::printf("step %d: %s\n", step_count_, line.c_str());
    std::fflush(stdout);
  }

  std::string Steps() const { return Line("\nseed %d, steps:", seed_) + steps_; }

  // Times a call of the host, which must never wait for a slow library.
  template <typename Call>
  void Host(const char* what, Call call) {
    const ULONGLONG start = GetTickCount64();
    call();
    const ULONGLONG held = GetTickCount64() - start;
    if (held > kLongestHoldMs) {
      ADD_FAILURE() << what << " held the host's window thread for " << held << " ms" << Steps();
    }
    longest_hold_ = std::max(longest_hold_, held);
    if (held > kLongestHoldMs / 4) std::printf("  %s took %llu ms\n", what, held);
  }

  void ExpectNothingReported() {
    const std::vector<std::string> lines = page_output_.Take();
    if (!lines.empty()) {
      ADD_FAILURE() << "the page reported:\n  " << testing::PrintToString(lines) << Steps();
    }
    host().TakeCommands();  // The host's own record would grow.
  }

  // The steps that the host's state allows, so that a seed always draws the same ones.
  std::vector<std::pair<Step, int>> Choices() {
    std::vector<std::pair<Step, int>> choices{{Step::kSlowLibrary, 5},
                                              {Step::kStartVisitor, 2},
                                              {Step::kEndVisitor, 2},
                                              {Step::kRestartEnded, 2}};
    if (!has_tab_) {
      choices.insert(choices.end(), {{Step::kCreate, 6}, {Step::kCreateAndNavigateAtOnce, 3}});
      if (module_loaded_) choices.push_back({Step::kUnload, 2});
      return choices;
    }
    if (destroyed_) {
      choices.insert(choices.end(), {{Step::kRelease, 10}});
      return choices;
    }
    choices.insert(choices.end(), {{Step::kShow, 3},
                                   {Step::kHide, 3},
                                   {Step::kActivate, 1},
                                   {Step::kOtherTab, 1},
                                   {Step::kBackToTab, 1},
                                   {Step::kNavigate, 4},
                                   {Step::kDestroy, 1},
                                   {Step::kRelease, 1},
                                   {Step::kUnload, 1}});
    if (shown_ && active_) {
      choices.insert(choices.end(), {{Step::kMode, 6},
                                     {Step::kSetCap, 5},
                                     {Step::kLiftCap, 4},
                                     {Step::kEndProgram, 2},
                                     {Step::kSpeedTest, 2},
                                     {Step::kRefreshLink, 1},
                                     {Step::kForumLink, 1}});
    }
    return choices;
  }

  void TakeRandomStep() {
    const std::vector<std::pair<Step, int>> choices = Choices();
    std::vector<int> weights;
    for (const auto& choice : choices) weights.push_back(choice.second);
    const size_t drawn =
        std::discrete_distribution<size_t>{weights.begin(), weights.end()}(random_);
    // Every step draws its details first, however it turns out, so that the order replays.
    const uint32_t detail = random_();
    Take(choices[drawn].first, detail);
  }

  void Take(Step step, uint32_t detail) {
    switch (step) {
      case Step::kCreate:
        return Create(/*navigate_at_once=*/false, detail);
      case Step::kCreateAndNavigateAtOnce:
        return Create(/*navigate_at_once=*/true, detail);
      case Step::kShow:
        Note("host: Show");
        Host("Show", [&] { host().Show(); });
        shown_ = true;
        return;
      case Step::kHide:
        Note("host: Hide");
        Host("Hide", [&] { host().Hide(); });
        shown_ = false;
        return;
      case Step::kActivate:
        Note("host: Activate(true)");
        Host("Activate", [&] { host().tab()->Activate(true); });
        return;
      case Step::kOtherTab:
        Note("host: another tab (Activate(false))");
        Host("Activate", [&] { host().SelectTab(L"othertab"); });
        active_ = false;
        return;
      case Step::kBackToTab:
        Note("host: back to the panel's tab (Activate(true))");
        Host("Activate", [&] { host().SelectTab(kNetworkTabName); });
        active_ = true;
        return;
      case Step::kNavigate:
        return Navigate(detail, "host: Navigate");
      case Step::kDestroy:
        Note("host: Destroy");
        Host("Destroy", [&] { host().DestroyTabOnly(); });
        destroyed_ = true;
        return;
      case Step::kRelease:
        Note(destroyed_ ? "host: Release" : "host: Release without Destroy");
        // What the panel saves comes from Destroy.
        if (!destroyed_) ForgetSaved();
        Host("Release", [&] { host().ReleaseTab(); });
        LoseTab();
        return;
      case Step::kUnload:
        Note(has_tab_ ? "host: Destroy, Release and FreeLibrary" : "host: FreeLibrary");
        if (has_tab_) {
          Host("Destroy", [&] { host().DestroyTabOnly(); });
          Host("Release", [&] { host().ReleaseTab(); });
          LoseTab();
        }
        Host("FreeLibrary", [&] { host().UnloadModule(); });
        module_loaded_ = false;
        return;
      case Step::kMode:
        return ChooseMode(static_cast<Tab>(detail % std::size(kModeWords)));
      case Step::kSetCap:
        return SetCap(detail);
      case Step::kLiftCap:
        return LiftCap(detail);
      case Step::kEndProgram:
        return EndProgram();
      case Step::kSpeedTest:
        Note("user: speed test");
        return Click(layout::kSpeedTestButton);
      case Step::kRefreshLink:
        Note("user: refresh link");
        return Click(layout::kRefreshLink);
      case Step::kForumLink:
        Note("user: forum link");
        return Click(layout::kForumLink);
      case Step::kSlowLibrary: {
        const wchar_t* library = kSlowLibraries[detail % std::size(kSlowLibraries)];
        const DWORD stall_ms =
            kShortestStallMs + (detail >> 8) % (kLongestStallMs - kShortestStallMs);
        Note(Line("%s slow for %lu ms", WideToUtf8(library).c_str(), stall_ms));
        return stalls_.Stall(library, stall_ms);
      }
      case Step::kStartVisitor:
        if (visitors_.size() >= kMostVisitors) return Take(Step::kEndVisitor, detail);
        Note("program starts: " + WideToUtf8(kVisitors[detail % std::size(kVisitors)]));
        visitors_.push_back(
            harness().StartProgram(kVisitors[detail % std::size(kVisitors)], {50 * kKb, 10 * kKb}));
        std::printf("  pid %u\n", visitors_.back());
        return;
      case Step::kEndVisitor:
        if (visitors_.empty()) return Take(Step::kStartVisitor, detail);
        Note("program ends: the oldest visitor");
        harness().DismissProgram(visitors_.front());
        visitors_.erase(visitors_.begin());
        return;
      case Step::kRestartEnded:
        Note("program starts again, unless it runs: " + WideToUtf8(kEnded.exe));
        return RestartEnded();
    }
  }

  void Create(bool navigate_at_once, uint32_t detail) {
    Note(navigate_at_once ? "host: load, Create and Navigate before the page is ready"
                          : "host: load and Create");
    Host("LoadLibrary", [&] { ASSERT_TRUE(host().LoadTab()) << Steps(); });
    Host("Create", [&] { ASSERT_TRUE(host().CreateTab()) << Steps(); });
    has_tab_ = true;
    module_loaded_ = true;
    destroyed_ = false;
    shown_ = false;  // The tab's window is made hidden; the host's choice of tab stays.
    active_ = host().current_tab() == kNetworkTabName;
    expected_mode_ = saved_mode_;
    expected_upload_ = saved_upload_;
    if (navigate_at_once) Navigate(detail, "  before the page is ready:");
  }

  // "show" with a mode and a program whose caps are lifted: the user's, the one that the user
  // ends, or one that does not run.
  void Navigate(uint32_t detail, const char* what) {
    constexpr int kPrograms[] = {kCapped.softid, kEnded.softid, sim::kGameId};
    const wchar_t* mode = kModeWords[detail % std::size(kModeWords)];
    const int program = kPrograms[(detail >> 4) % std::size(kPrograms)];
    Note(Line("%s show, cmd %s, localid %d", what, WideToUtf8(mode).c_str(), program));
    YBundle request;
    request.SetString(kFunctionKey, navigation::kShow);
    request.SetInt(navigation::kShowKey, 1);
    request.SetInt(navigation::kSourceKey, 5);
    request.SetString(navigation::kModeKey, mode);
    request.SetInt(navigation::kProgramKey, program);
    Host("Navigate", [&] { host().tab()->Navigate(&request, nullptr, &navigated_); });
    // It asks the host to show the tab, and the host does.
    shown_ = true;
    active_ = true;
    // The host's mode is the run's until the user chooses one, whatever is shown or tested since,
    // but it is not saved.
    expected_mode_ = static_cast<Tab>(detail % std::size(kModeWords));
    if (program == kCapped.softid) expected_upload_ = 0;
  }

  void ForgetSaved() {
    saved_mode_.reset();
    saved_upload_.reset();
  }

  void LoseTab() {
    has_tab_ = false;
    destroyed_ = false;
  }

  // The user's steps wait for the page, which loads as messages are dispatched.
  bool PageReady() {
    if (WaitUntil([&] { return host().IsTabReady(); })) return true;
    ADD_FAILURE() << "the page never became ready" << Steps();
    return false;
  }

  void Click(POINT point) {
    if (!PageReady()) return;
    panel().Click(point);
    panel().LeaveList();
  }

  void ChooseMode(Tab tab) {
    Note(std::string{"user: mode "} + TabName(tab));
    if (!PageReady()) return;
    // While a speed test runs or shows its result the buttons take no clicks, and behind the
    // off-line layer a retry may be testing; a user waits.
    if (!WaitUntil([&] { return !panel().IsListMasked(); }, kSettleMs) || panel().IsOffLine()) {
      std::printf("  not done: %s\n", panel().IsOffLine() ? "off line" : "a speed test runs");
      return;
    }
    panel().Click(layout::TabButton(tab));
    expected_mode_ = saved_mode_ = tab;
  }

  // The row that shows the program's icon, among those in view at the top of the list, once the
  // list is in view: not while a speed test or the off-line layer covers it.
  std::optional<layout::Row> FindRow(const Known& program) {
    panel().ScrollToTop();
    panel().LeaveList();
    std::optional<layout::Row> found;
    // While a speed test runs or shows its result, the rows show through its mask but take no
    // clicks: a user waits.
    const bool seen = WaitUntil(
        [&] {
          found = panel().IsListMasked() ? std::nullopt : RowInView(program);
          return found || panel().IsOffLine();
        },
        kSettleMs);
    if (found) {
      // The list reorders its rows by their traffic each second, but not while the mouse rests on
      // it: once it rests there, the row is looked for again, and stays where it is then found.
      panel().MoveTo(found->blank());
      PumpMessages();
      found = RowInView(program);
    }
    if (!found) {
      std::printf("  not done: %s; the rows' hues are", seen ? "off line" : "no row in view");
      for (int index = 0; index < kRowsInView; ++index) std::printf(" %d", RowHue(index));
      std::printf("\n");
    }
    return found;
  }

  static constexpr int kRowsInView = 4;

  int RowHue(int index) {
    constexpr POINT kTileEdge{13, 29};  // Left of anything that an icon draws on its tile.
    return Hue(panel().ColourAt({kTileEdge.x, layout::RowFromTop(index).top + kTileEdge.y}));
  }

  std::optional<layout::Row> RowInView(const Known& program) {
    constexpr int kHueSlack = 20;
    for (int index = 0; index < kRowsInView; ++index) {
      const int hue = RowHue(index);
      if (hue >= 0 && std::abs(hue - program.hue) <= kHueSlack) return layout::RowFromTop(index);
    }
    return std::nullopt;
  }

  HWND OpenTip(const layout::Row& row) {
    panel().Click(row.cap_button());
    return WaitUntil([&] { return panel().OpenTip() != nullptr; }, kSettleMs) ? panel().OpenTip()
                                                                              : nullptr;
  }

  void CloseTip() {
    panel().Click(layout::kTitle);
    if (!WaitUntil([&] { return panel().OpenTip() == nullptr; })) {
      ADD_FAILURE() << "the cap tip stays open" << Steps();
    }
  }

  uint32_t UploadCap() { return harness().CapsOf(capped_pid_).upload; }

  static constexpr uint32_t kThenLiftMask = 0x300;  // One in four.

  // With the tip's upload slider; at its end, in the same tip, the slider lifts the cap again.
  void SetCap(uint32_t detail) {
    const int percent = 10 + static_cast<int>(detail % 80);
    const bool then_lift = (detail & kThenLiftMask) == 0;
    Note(Line("user: upload cap of %d%% on %s%s", percent, WideToUtf8(kCapped.exe).c_str(),
              then_lift ? ", then the slider to its end" : ""));
    if (!PageReady()) return;
    const std::optional<layout::Row> row = FindRow(kCapped);
    if (!row) return;
    if (panel().IsCapped(*row)) {
      std::printf("  the row shows a cap: not done\n");
      return;
    }
    const sim::PageDriver tip{OpenTip(*row)};
    if (!tip.window()) {
      std::printf("  not done: no tip\n");
      return;
    }
    tip.Click(layout::TrackPoint(layout::Slider::kUpload, percent));
    if (then_lift) {
      tip.Drag(layout::TrackPoint(layout::Slider::kUpload, percent),
               layout::TrackPoint(layout::Slider::kUpload, 100));
    }
    CloseTip();
    panel().LeaveList();
    if (then_lift) {
      expected_upload_ = saved_upload_ = 0;
      AwaitUploadCap("the slider's end lifts it");
      return;
    }
    // The monitor's figure is the cap, whatever the line's speed is by now.
    if (!WaitUntil([&] { return UploadCap() != 0; }, kSettleMs)) {
      ADD_FAILURE() << "the user's cap never reaches the monitor" << Steps();
      return;
    }
    expected_upload_ = saved_upload_ = UploadCap();
    std::printf("  the monitor holds %u B/s\n", UploadCap());
  }

  // With the button of a capped row, through the page's script method; a row without a cap is
  // given one first.
  void LiftCap(uint32_t detail) {
    Note("user: lift the cap on " + WideToUtf8(kCapped.exe) + " with its button");
    if (!PageReady()) return;
    std::optional<layout::Row> row = FindRow(kCapped);
    if (row && !panel().IsCapped(*row)) {
      SetCap(detail | kThenLiftMask);
      row = FindRow(kCapped);
    }
    if (!row) return;
    if (!panel().IsCapped(*row)) {
      std::printf("  not done: the row shows no cap\n");
      return;
    }
    panel().Click(row->cap_button());
    panel().LeaveList();
    expected_upload_ = saved_upload_ = 0;
    AwaitUploadCap("its button lifts it");
  }

  void AwaitUploadCap(const char* what) {
    if (!WaitUntil([&] { return UploadCap() == *expected_upload_; }, kSettleMs)) {
      ADD_FAILURE() << what << ", yet the monitor holds " << UploadCap() << " B/s" << Steps();
    }
  }

  void EndProgram() {
    Note("user: end button of " + WideToUtf8(kEnded.exe));
    if (!PageReady()) return;
    const std::optional<layout::Row> row = FindRow(kEnded);
    if (!row) return;
    panel().Click(row->close_button());
    panel().LeaveList();
  }

  void RestartEnded() {
    if (harness().IsRunning(ended_pid_)) return;
    harness().DismissProgram(ended_pid_);
    ended_pid_ = harness().StartProgram(kEnded.exe, kEnded.rates);
    std::printf("  pid %u\n", ended_pid_);
  }

  // The modes whose caps the monitor enforces on the modes' programs, for the line's speed as it
  // was remembered or as a speed test has measured it since.
  std::vector<Tab> EngineModes() {
    constexpr double kRounding = 0.01;
    YIniFile saved;
    saved.Load(StagePath(L"data\\netuser.ini"), YIniFile::Encoding::kAnsi);
    const double lines[] = {
        kLineSpeed, static_cast<double>(saved.GetInt(L"speed", saved.GetString(L"pre", L"key")))};
    std::vector<Tab> modes;
    for (const ModePattern& pattern : kModePatterns) {
      const auto enforced = [&](double line) {
        bool all = line > 0;
        for (size_t i = 0; i < mode_pids_.size(); ++i) {
          if (pattern.percents[i] == 0) continue;
          const double wanted = line * pattern.percents[i] / 100;
          all &= std::abs(harness().CapsOf(mode_pids_[i]).download - wanted) <= kRounding * wanted;
        }
        return all;
      };
      if (std::ranges::any_of(lines, enforced)) modes.push_back(pattern.tab);
    }
    return modes;
  }

  std::string ModeFigures() {
    std::ostringstream out;
    out << "the header shows " << TabName(panel().ShownMode()) << ", the engine runs";
    const std::vector<Tab> engine = EngineModes();
    if (engine.empty()) out << " no mode";
    for (const Tab mode : engine) out << " " << TabName(mode);
    out << " (downloads capped at";
    for (const uint32_t pid : mode_pids_) out << " " << harness().CapsOf(pid).download;
    out << " B/s), expected " << (expected_mode_ ? TabName(*expected_mode_) : "either");
    return out.str();
  }

  bool HasPanel() const { return has_tab_ && !destroyed_; }

  // Every library answers again, and whatever was asked meanwhile has to have been carried out.
  void Check() {
    Note("check: every library answers again");
    stalls_.LiftAll();
    if (!has_tab_ || destroyed_) return;
    // A navigation asks the host for the tab only once the page is ready, and never when its panel
    // was destroyed first: what the host has chosen is what counts.
    active_ = host().current_tab() == kNetworkTabName;
    if (!active_) Take(Step::kBackToTab, 0);
    if (!shown_) Take(Step::kShow, 0);
    if (!PageReady()) return;
    panel().LeaveList();
    // A speed test that the user or a retry started ends first: its end applies the mode again.
    static_cast<void>(WaitUntil([&] { return !panel().IsListMasked(); }, kSettleMs));
    // The off-line layer covers the header.
    const auto mode_agrees = [&] {
      const std::vector<Tab> engine = EngineModes();
      const auto runs = [&](Tab mode) { return std::ranges::count(engine, mode) != 0; };
      return (panel().IsOffLine() || runs(panel().ShownMode())) &&
             (!expected_mode_ || runs(*expected_mode_));
    };
    if (!WaitUntil(mode_agrees, kSettleMs)) ADD_FAILURE() << ModeFigures() << Steps();
    if (expected_upload_ &&
        !WaitUntil([&] { return UploadCap() == *expected_upload_; }, kSettleMs)) {
      ADD_FAILURE() << "the user's upload cap on " << WideToUtf8(kCapped.exe) << " is "
                    << *expected_upload_ << " B/s, the monitor holds " << UploadCap() << Steps();
    }
    ExpectNothingReported();
  }

  // Every kind of step once, with every library slow for a while, so that the watch starts with
  // whatever the first of each leaves for good.
  void WarmUp() {
    Note("warm-up");
    Take(Step::kCreate, 0);
    Take(Step::kRelease, 0);
    Take(Step::kCreateAndNavigateAtOnce, 0);
    Take(Step::kShow, 0);
    Take(Step::kActivate, 0);
    for (int mode = 0; mode < 4; ++mode) Take(Step::kMode, mode);
    Take(Step::kSetCap, 0x128);
    Take(Step::kLiftCap, 0);
    Take(Step::kEndProgram, 0);
    Take(Step::kStartVisitor, 0);
    for (const wchar_t* library : kSlowLibraries) stalls_.Stall(library, kShortestStallMs);
    Take(Step::kSpeedTest, 0);
    Take(Step::kRefreshLink, 0);
    Take(Step::kForumLink, 0);
    Take(Step::kOtherTab, 0);
    Take(Step::kBackToTab, 0);
    Take(Step::kNavigate, 0x11);
    Take(Step::kHide, 0);
    Take(Step::kDestroy, 0);
    Take(Step::kRelease, 0);
    Take(Step::kCreate, 0);
    Take(Step::kUnload, 0);
    Finish();
  }

  // Once every library answers again: no panel, the programs of the start, and the module gone.
  void Finish() {
    Check();
    if (has_tab_) Take(Step::kUnload, 0);
    Host("FreeLibrary", [&] { host().UnloadModule(); });
    module_loaded_ = false;
    for (const uint32_t pid : visitors_) harness().DismissProgram(pid);
    visitors_.clear();
    RestartEnded();
    ExpectNothingReported();
  }

  const int seed_ = ChosenSeed();
  const ScopedRegistryValue install_{L"SOFTWARE\\Corvane\\AntiVirus", L"ProgramPath", StagePath()};
  std::mt19937 random_{static_cast<uint32_t>(seed_)};
  int step_count_ = 0;
  std::string steps_ = ReservedText();
  ULONGLONG longest_hold_ = 0;
  DebugOutput page_output_;
  Stalls stalls_;
  QuietCallback navigated_;

  // What the host has done with the panel.
  bool module_loaded_ = false;
  bool has_tab_ = false;
  bool destroyed_ = false;
  bool shown_ = false;
  bool active_ = true;

  // What the engine is to hold once every library answers: unknown where nothing says.
  std::optional<Tab> expected_mode_;
  std::optional<uint32_t> expected_upload_;
  // What the user record holds since the last Destroy.
  std::optional<Tab> saved_mode_ = kFirstRecordMode;
  std::optional<uint32_t> saved_upload_ = kFirstRecordUpload;

  uint32_t capped_pid_ = 0;
  uint32_t ended_pid_ = 0;
  std::vector<uint32_t> mode_pids_;
  std::vector<uint32_t> visitors_;
};

TEST_F(MixedSoak, HostUserAndSlowLibrariesInRandomOrder) {
  const Length length = ChosenLength();
  ASSERT_NO_FATAL_FAILURE(WarmUp());
  // A failure is repeated to the debugger, whose first line opens a handle for good.
  OutputDebugStringA("\n");
  const LeakWatch watch;
  // A check that falls due while there is no panel waits for the next one.
  bool check_due = false;
  for (int step = 0; step < length.steps; ++step) {
    ASSERT_NO_FATAL_FAILURE(TakeRandomStep());
    ExpectNothingReported();
    check_due |= (step + 1) % length.steps_between_checks == 0;
    if (check_due && HasPanel()) {
      check_due = false;
      ASSERT_NO_FATAL_FAILURE(Check());
    }
  }
  Note("end");
  ASSERT_NO_FATAL_FAILURE(Finish());
  const testing::AssertionResult flat = watch.IsFlat();
  EXPECT_TRUE(flat) << Steps();
  std::printf("After %d steps:%s\nThe longest call of the host took %llu ms\n", length.steps,
              flat.message(), longest_hold_);
}

}  // namespace
}  // namespace test
