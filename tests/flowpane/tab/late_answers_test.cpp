// Late is as if in time: each answer that may come late, against each command that may come
// meanwhile, run once with the answer in time and once late. Both runs must leave the same mode and
// caps in the engine, the same mode, line state and rows on the page, and the same saved record;
// and in each, the header shows the mode that the engine runs.

#include <map>
#include <ostream>
#include <string>
#include <tuple>

#include "common/bundle.h"
#include "common/text.h"
#include "flowpane/mode_names.h"
#include "flowpane/suite_workers.h"
#include "netengine/network/net_check.h"
#include "simulator/faults/hang.h"
#include "tests/flowpane/support/panel_fixture.h"
#include "tests/support/stage.h"

namespace test {
namespace {

enum class Answer { kUserRecord, kModelessRecord, kEngine, kFirstReload, kProbe };

enum class Command {
  kNavigation,            // to a mode, lifting a program that is listed and has saved caps
  kNavigationToUnlisted,  // lifting a program that runs, but that the engine has yet to list
  kSlider,
  kModeButton,
  kEndButton,
  kHideAndShow,
  kSpeedTest,
  kDestroy,
  kButtonNavigationHideAndShow,  // the user's mode, then the host's
  kNavigationSpeedTest,
};

// Program 5 has no saved caps, 8 has both and 9 a download cap; 5 and 8 are listed from the start,
// and 9 runs only where the first reload brings it.
constexpr char kRecord[] =
    R"({"count":2,"netmode":3,"soft":[{"downspeed":20,"softid":8,"upspeed":10},)"
    R"({"downspeed":30,"softid":9,"upspeed":0}]})";
// Mode 0, which is run and shown as the internet mode.
constexpr char kModelessRecord[] = R"({"count":2,"soft":[{"downspeed":20,"softid":8,"upspeed":10},)"
                                   R"({"downspeed":30,"softid":9,"upspeed":0}]})";

void Navigate(YNetOptimizeTab& panel, const wchar_t* mode, int id) {
  YBundle request;
  request.SetString(L"#func#", L"show");
  request.SetInt(L"show", 1);
  request.SetString(L"cmd", mode);
  request.SetInt(L"localid", id);
  ASSERT_EQ(panel.Navigate(&request, nullptr, nullptr), 0);
}

void Slide(YNetOptimizeTab& panel, int upload) {
  PanelFixture::Evaluate(panel.tip(), "YNetDragLimitTip().Svg2CppSetNewUploadLimitSpeed(" +
                                          std::to_string(upload) + ")");
}

// The float window answers at last, and what it gave has reached the panel, if there is one.
void LetTheFloatWindowAnswer() {
  SetEnvironmentVariableW(sim::kStallVariable, nullptr);
  ASSERT_TRUE(FloatWindowCaller().Run([] {}, kPatienceMs));
  PumpMessages();
}

struct Outcome {
  int engine_mode = kModeNone;
  std::map<int, FakeEngine::Caps> engine_caps;  // Of the programs that run.
  std::string page_mode;
  bool off_line = false;
  Lines rows;
  std::string saved;

  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out) {
  *out << "engine mode " << outcome.engine_mode << ", caps {";
  for (const auto& [id, caps] : outcome.engine_caps) {
    *out << " " << id << ": " << caps.download << "/" << caps.upload;
  }
  *out << " }, page mode " << outcome.page_mode << (outcome.off_line ? ", off line" : "")
       << ", rows {";
  for (const std::string& row : outcome.rows) *out << " " << row;
  *out << " }, saved " << outcome.saved;
}

std::string ArgumentOf(const std::string& call) {
  const size_t open = call.find('(');
  return call.substr(open + 1, call.size() - open - 2);
}

class LateAnswers : public PanelFixture,
                    public testing::WithParamInterface<std::tuple<Answer, Command>> {
 protected:
  LateAnswers() {
    // Too long for a name, so that the probe answers "off line" without asking a resolver.
    WriteSetting(L"probe_hosts", L"1", std::wstring(300, L'x').c_str());
  }

  ~LateAnswers() override {
    SetEnvironmentVariableW(sim::kStallVariable, nullptr);
    if (probe_started_) YNetCheck::Instance().Stop();
  }

  Answer answer() const { return std::get<Answer>(GetParam()); }
  Command command() const { return std::get<Command>(GetParam()); }

  // The commands, with the answer in time or late.
  Outcome Run(bool late) {
    engine.programs.clear();
    engine.caps.clear();
    engine.mode = kModeNone;
    engine.refresh_complete = true;
    engine.speed_test = FakeEngine::SpeedTest{};
    engine.Add(5, {Process(50, 1000)});
    engine.Add(8, {Process(80, 2000)});
    StoreRecord(answer() == Answer::kModelessRecord ? kModelessRecord : kRecord);

    Prepare(late);
    Create();
    // A busy machine may make even a record in time miss Create's wait; it still comes first.
    const bool record_late =
        late && (answer() == Answer::kUserRecord || answer() == Answer::kModelessRecord);
    if (!record_late) LetTheFloatWindowAnswer();
    AwaitPages();
    if (!late || answer() != Answer::kEngine) ReleaseEngine();
    panel->Activate(true);
    Tick(Tab::kListTimer);
    Do();
    if (late) Give();
    Settle();
    return Observe();
  }

 private:
  // What must be so before the panel is made, for the answer to be in time or late.
  void Prepare(bool late) {
    switch (answer()) {
      case Answer::kUserRecord:
      case Answer::kModelessRecord:
        if (late) SetEnvironmentVariableW(sim::kStallVariable, L"yplinqn");
        break;
      case Answer::kFirstReload:
        if (late) {
          engine.refresh_complete = false;
        } else {
          Give();
        }
        break;
      case Answer::kProbe:
        if (!late) Give();
        break;
      case Answer::kEngine:
        break;
    }
  }

  // The answer comes.
  void Give() {
    switch (answer()) {
      case Answer::kUserRecord:
      case Answer::kModelessRecord:
        LetTheFloatWindowAnswer();
        break;
      case Answer::kEngine:
        ReleaseEngine();
        break;
      case Answer::kFirstReload:
        engine.Add(9, {Process(90, 3000)});
        engine.refresh_complete = true;
        break;
      case Answer::kProbe:
        engine.speed_test.connected = false;
        if (!std::exchange(probe_started_, true)) YNetCheck::Instance().Start();
        ASSERT_FALSE(YNetCheck::Instance().WaitResult());
        break;
    }
  }

  void Navigate(const wchar_t* mode, int id) { test::Navigate(*panel, mode, id); }

  // As the page's tab does: it shows the mode itself, and then tells the panel.
  void ClickMode(const std::string& word) {
    Evaluate("Cpp2SqSetNetMode(\"" + word + "\")");
    Call("CppSetNetMode(\"" + word + "\")");
  }

  void RunSpeedTest() {
    Call("CppClickCheckSpeed()");
    INetworkEngine::ISpeedTest::ICallback* test = engine.speed_test.callback;
    if (!test) return;
    test->OnStarted();
    test->OnFinished();
    engine.speed_test.idle = true;
    PumpMessages();
  }

  void HideAndShow() {
    panel->Activate(false);
    panel->Activate(true);
  }

  void Do() {
    switch (command()) {
      case Command::kNavigation:
        Navigate(L"game", 8);
        break;
      case Command::kNavigationToUnlisted:
        Navigate(L"video", 9);
        break;
      case Command::kSlider:
        // The tip stays open, so that the rows hold still until the end.
        Call("SvgShowBNetLimitDlg(8, 0, 0, 0)");
        Slide(*panel, 300);
        break;
      case Command::kModeButton:
        ClickMode("video");
        break;
      case Command::kEndButton:
        Call("SvgTerminateSoft(8)");
        engine.programs.erase(8);
        break;
      case Command::kHideAndShow:
        HideAndShow();
        break;
      case Command::kSpeedTest:
        RunSpeedTest();
        break;
      case Command::kDestroy:
        Close();
        break;
      case Command::kButtonNavigationHideAndShow:
        ClickMode("game");
        Navigate(L"download", 5);
        HideAndShow();
        break;
      case Command::kNavigationSpeedTest:
        Navigate(L"game", 5);
        RunSpeedTest();
        break;
    }
  }

  // Whatever waits for a tick or for the rows to move is let happen, in both runs alike.
  void Settle() {
    if (!panel) return;
    if (IsRunning(Tab::kHeldRowsTimer)) Tick(Tab::kHeldRowsTimer);
    if (panel->tip().IsVisible()) Send(WM_LBUTTONDOWN);
    Tick(Tab::kListTimer);
    Tick(Tab::kListTimer);
  }

  Outcome Observe() {
    Outcome outcome;
    if (panel) {
      outcome.engine_mode = engine.mode;
      for (const auto& [id, caps] : engine.caps) {
        if (engine.programs.contains(id)) outcome.engine_caps[id] = caps;
      }
      for (const std::string& call : PageCalls()) {
        if (call.starts_with("Cpp2SqSetNetMode(")) outcome.page_mode = ArgumentOf(call);
        if (call == "Cpp2SqSetNetOff()") outcome.off_line = true;
        if (call == "Cpp2SqSetNetRefreshResult(true)") outcome.off_line = false;
        if (call.starts_with("sqsu_EmptyList(")) outcome.rows.clear();
        if (call.starts_with("sqsu_InsertItem(")) outcome.rows.push_back(call);
      }
      EXPECT_EQ(outcome.page_mode, WideToUtf8(ModeName(engine.mode)))
          << "the header shows the mode that the engine runs";
      Close();
    }
    EXPECT_TRUE(FloatWindowCaller().Run([] {}, kPatienceMs));
    outcome.saved = StoredRecord();
    return outcome;
  }

  bool probe_started_ = false;
};

TEST_P(LateAnswers, LandAsThoughTheyHadComeInTime) {
  const auto [answer, command] = GetParam();
  const bool speed_test =
      command == Command::kSpeedTest || command == Command::kNavigationSpeedTest;
  // Before the engine, the page lists nothing to cap or end, and the placeholder has no speed test.
  if (answer == Answer::kEngine &&
      (command == Command::kSlider || command == Command::kEndButton)) {
    GTEST_SKIP() << "no row to act on";
  }
  if (answer == Answer::kEngine && speed_test) GTEST_SKIP() << "no speed test to start";
  // In time, the off-line layer covers the header before a test can be asked for, and a test tells
  // the line state itself.
  if (answer == Answer::kProbe && speed_test) GTEST_SKIP() << "the test tells the line state";

  // Late first: the connectivity probe answers once for the whole process.
  const Outcome late = Run(/*late=*/true);
  const Outcome in_time = Run(/*late=*/false);
  EXPECT_EQ(late, in_time);
}

std::string RowName(const testing::TestParamInfo<std::tuple<Answer, Command>>& info) {
  static const std::map<Answer, std::string> answers = {{Answer::kUserRecord, "UserRecord"},
                                                        {Answer::kModelessRecord, "ModelessRecord"},
                                                        {Answer::kEngine, "EngineStart"},
                                                        {Answer::kFirstReload, "FirstReload"},
                                                        {Answer::kProbe, "Probe"}};
  static const std::map<Command, std::string> commands = {
      {Command::kNavigation, "Navigation"},
      {Command::kNavigationToUnlisted, "NavigationToUnlisted"},
      {Command::kSlider, "Slider"},
      {Command::kModeButton, "ModeButton"},
      {Command::kEndButton, "EndButton"},
      {Command::kHideAndShow, "HideAndShow"},
      {Command::kSpeedTest, "SpeedTest"},
      {Command::kDestroy, "Destroy"},
      {Command::kButtonNavigationHideAndShow, "ButtonNavigationHideAndShow"},
      {Command::kNavigationSpeedTest, "NavigationSpeedTest"}};
  return answers.at(std::get<Answer>(info.param)) + "_" +
         commands.at(std::get<Command>(info.param));
}

INSTANTIATE_TEST_SUITE_P(
    EachMeetingOfAnAnswerAndACommand, LateAnswers,
    testing::Combine(testing::Values(Answer::kUserRecord, Answer::kModelessRecord, Answer::kEngine,
                                     Answer::kFirstReload, Answer::kProbe),
                     testing::Values(Command::kNavigation, Command::kNavigationToUnlisted,
                                     Command::kSlider, Command::kModeButton, Command::kEndButton,
                                     Command::kHideAndShow, Command::kSpeedTest, Command::kDestroy,
                                     Command::kButtonNavigationHideAndShow,
                                     Command::kNavigationSpeedTest)),
    RowName);

// Over days the float window may answer late again and again, for one panel after another: before
// Destroy or after it, with the host navigating and the user capping meanwhile, and with messages
// for the page engine among the panel's own. Each save writes what the user set in its run over
// what the last one left, and a record that comes while the panel lives leaves the host's mode
// alone.
using LateRecords = PanelFixture;

TEST_F(LateRecords, LandAsOftenAsTheyComeLate) {
  constexpr UINT kPageEngineMessage = 1030;
  engine.Add(5, {Process(50, 1000)});
  engine.Add(8, {Process(80, 2000)});
  StoreRecord(kRecord);
  const struct {
    const char* users_mode;
    const wchar_t* hosts_mode;
    int id;
    int upload;
    bool comes_while_shown;
    const char* saved;
  } rounds[] = {
      {nullptr, L"game", 5, 100, false,
       R"({"count":2,"netmode":3,"soft":[{"downspeed":20,"softid":8,"upspeed":100},)"
       R"({"downspeed":30,"softid":9,"upspeed":0}]})"},
      {"video", L"game", 9, 200, true,
       R"({"count":2,"netmode":4,"soft":[{"downspeed":20,"softid":8,"upspeed":200},)"
       R"({"downspeed":30,"softid":9,"upspeed":0}]})"},
      {nullptr, L"download", 5, 300, false,
       R"({"count":2,"netmode":4,"soft":[{"downspeed":20,"softid":8,"upspeed":300},)"
       R"({"downspeed":30,"softid":9,"upspeed":0}]})"},
      {nullptr, L"game", 9, 400, true,
       R"({"count":2,"netmode":4,"soft":[{"downspeed":20,"softid":8,"upspeed":400},)"
       R"({"downspeed":30,"softid":9,"upspeed":0}]})"},
  };
  for (const auto& [users_mode, hosts_mode, id, upload, comes_while_shown, saved] : rounds) {
    SCOPED_TRACE(upload);
    SetEnvironmentVariableW(sim::kStallVariable, L"yplinqn");
    engine.caps.clear();
    Create();
    AwaitPages();
    ReleaseEngine();
    panel->Activate(true);
    Tick(Tab::kListTimer);
    Send(kPageEngineMessage);
    Send(Tab::UserRecordMessage());
    if (users_mode) Call("CppSetNetMode(\"" + std::string{users_mode} + "\")");
    Navigate(*panel, L"internet", 5);
    Navigate(*panel, hosts_mode, id);
    Call("SvgShowBNetLimitDlg(8, 0, 0, 0)");
    Slide(*panel, upload);
    if (comes_while_shown) {
      LetTheFloatWindowAnswer();
      EXPECT_EQ(engine.mode, ModeFromName(hosts_mode));
      EXPECT_EQ(engine.caps[8],
                (FakeEngine::Caps{20 * 1024, static_cast<uint32_t>(upload) * 1024}));
    }
    Close();
    LetTheFloatWindowAnswer();
    EXPECT_EQ(StoredRecord(), saved);
  }
}

}  // namespace
}  // namespace test
