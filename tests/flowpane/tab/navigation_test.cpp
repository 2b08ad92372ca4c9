/*
 * Sends request bundles to the panel's Navigate and compares what comes out at each end: the
 * return value, the callback's log, the commands to the host, and the calls to the engine and the
 * page. Before the page is ready a request returns 1 and is answered later through the callback;
 * afterwards it returns 0 and is done within the call. The take functions hand over what was
 * recorded since they were last asked, so the order of the checks matters.
 */
#include <algorithm>
#include <limits>
#include <map>
#include <variant>

#include "common/bundle.h"
#include "tests/flowpane/support/panel_fixture.h"

namespace test {
namespace {

// One object serves several requests, so Release only logs: each "released" line stands for one
// reference given back.
struct Callback final : INavigateCallback {
  explicit Callback(Lines& log) : log(log) {}
  void OnNavigated(int result, IBundle* reply) override {
    // A request made without a reply still gets a bundle here, one without a tag, and is logged as
    // "navigated 0 -".
    log.push_back(WideToUtf8(Format(L"navigated %d %s", result, reply->GetString(L"tag", L"-"))));
  }
  void Release() override { log.push_back("released"); }

  Lines& log;
};

class Navigation : public PanelFixture {
 protected:
  using Keys = std::map<std::wstring, std::variant<int, double, const wchar_t*>>;

  // Closing can still release a waiting callback, which writes to the log. Both are members of
  // this class and are gone by the time the base destructor runs, so the panel has to be closed
  // here.
  ~Navigation() override { Close(); }

  int Navigate(const wchar_t* function, const Keys& keys, IBundle* reply = nullptr) {
    YBundle request;
    request.SetString(L"#func#", function);
    for (const auto& [key, value] : keys) {
      if (const auto* number = std::get_if<int>(&value)) request.SetInt(key.c_str(), *number);
      if (const auto* real = std::get_if<double>(&value)) request.SetDouble(key.c_str(), *real);
      if (const auto* text = std::get_if<2>(&value)) request.SetString(key.c_str(), *text);
    }
    return panel->Navigate(&request, reply, &callback);
  }

  Lines log;
  Callback callback{log};
};

TEST_F(Navigation, WaitsForThePageAndKeepsItsOrder) {
  engine.Add(4, {Process(40, 0)});
  Create();
  YBundle reply;
  reply.SetString(L"tag", L"first");
  EXPECT_EQ(Navigate(L"show", {{L"show", 1}, {L"cmd", L"game"}, {L"localid", 4}}, &reply), 1);
  // The log must still say "first": the content of the reply counts as it was at the call.
  reply.Clear();
  EXPECT_EQ(Navigate(L"show", {{L"show", 1}, {L"cmd", L"video"}, {L"localid", 4}}), 1);
  EXPECT_EQ(panel->Navigate(nullptr, &reply, &callback), -1);
  EXPECT_THAT(host.TakeCommands(), IsEmpty());

  AwaitPages();
  EXPECT_THAT(log, ElementsAre("navigated 0 first", "released", "navigated 0 -", "released"));
  Lines modes = PageCalls();
  std::erase_if(modes, [](const std::string& call) { return !call.starts_with("Cpp2Sq"); });
  EXPECT_THAT(modes, ElementsAre("Cpp2SqSetNetMode(game)", "Cpp2SqSetNetMode(video)"));

  // The placeholder could do nothing with them, so the real engine does it all, once. The page
  // shows its mode already.
  ReleaseEngine();
  // Both requests name program 4, hence one lift; the mode is that of the later one, with video as
  // 4.
  EXPECT_THAT(engine.TakeCalls(), ElementsAre("Start", "SetMode(4)", "RemoveLimit(4, 0x11)"));
  EXPECT_THAT(PageCalls(), IsEmpty());
  panel->Activate(true);
  EXPECT_THAT(engine.TakeCalls(), Not(Contains(StartsWith("RemoveLimit"))));
  EXPECT_THAT(PageCalls(), Contains("Cpp2SqSetNetMode(video)"));

  log.clear();
  // The callback is passed here too, but a request finished within the call answers by its return
  // value, with neither OnNavigated nor Release.
  EXPECT_EQ(Navigate(L"show", {}), 0);
  EXPECT_EQ(panel->Navigate(nullptr, nullptr, &callback), -1);
  EXPECT_THAT(log, IsEmpty());
}

// A lift for a program that is not listed yet waits for the next complete refresh, and no longer:
// one that came days later would undo the caps that the program then has.
TEST_F(Navigation, LiftsCapsOnceAsTheNextCompleteRefreshListsTheProgramOrNever) {
  // Empties the engine's record, so each count covers the time since the last one. Two ids of the
  // same step need one shared copy, as below.
  const auto lifts = [&](int id) {
    const Lines calls = engine.TakeCalls();
    return std::ranges::count(calls, WideToUtf8(Format(L"RemoveLimit(%d, 0x11)", id)));
  };
  Open();
  // Program 42 is lifted three times in all: at its request, at the incomplete tick and at the
  // complete one.
  engine.refresh_complete = false;
  Navigate(L"show", {{L"show", 1}, {L"cmd", L"game"}, {L"localid", 42}});
  Navigate(L"show", {{L"show", 1}, {L"cmd", L"game"}, {L"localid", 43}});
  EXPECT_EQ(lifts(42), 1);

  // The engine's first refresh still runs: both wait.
  Tick(Tab::kListTimer);
  EXPECT_EQ(lifts(42), 1);
  engine.refresh_complete = true;
  engine.Add(43, {Process(430, 0)});
  Tick(Tab::kListTimer);
  const Lines calls = engine.TakeCalls();
  EXPECT_EQ(std::ranges::count(calls, "RemoveLimit(42, 0x11)"), 1);
  EXPECT_EQ(std::ranges::count(calls, "RemoveLimit(43, 0x11)"), 1);

  // Both are done with: the one as it was lifted, the other as it was not there to lift.
  engine.Add(42, {Process(420, 0)});
  for (int tick = 0; tick < 3; ++tick) {
    Tick(Tab::kListTimer);
    const Lines later = engine.TakeCalls();
    EXPECT_THAT(later, Not(Contains(StartsWith("RemoveLimit")))) << "tick " << tick;
  }
}

TEST_F(Navigation, ACallbackThatStillWaitsIsOnlyReleased) {
  Create();
  EXPECT_EQ(Navigate(L"show", {{L"show", 1}}), 1);
  Close();
  EXPECT_THAT(log, ElementsAre("released"));
}

// A column left out is an expectation too: the lists default to empty and are compared all the
// same.
TEST_F(Navigation, DoesWhatTheKeysSay) {
  const struct {
    const wchar_t* function;
    Keys keys;
    bool asks_to_be_shown = false;
    Lines engine_calls = {};
    Lines page_calls = {};
  } cases[] = {
      {L"show",
       {{L"show", 1}, {L"cmd", L"game"}, {L"localid", 42}},
       true,
       {"SetMode(1)", "RemoveLimit(42, 0x11)"},
       {"Cpp2SqSetNetMode(game)"}},
      {L"show",
       {{L"show", 1}, {L"cmd", L"odd"}, {L"localid", 42}},
       true,
       {"SetMode(2)", "RemoveLimit(42, 0x11)"},
       {"Cpp2SqSetNetMode(internet)"}},
      {L"show", {{L"show", 1}, {L"cmd", L"game"}}, true},
      {L"show", {{L"show", 1}, {L"localid", 42}}, true},
      {L"show", {{L"cmd", L"game"}, {L"localid", 42}, {L"fromnetworkspeed", 1}}},
      {L"Show", {{L"show", 1}}},
      {L"ReflushNetFlow", {{L"downspeed", 12.5}}, false, {}, {"Cpp2SqSetDownloadSpeed(12800)"}},
      {L"ReflushNetFlow",
       {{L"downspeed", std::numeric_limits<double>::quiet_NaN()}},
       false,
       {},
       {"Cpp2SqSetDownloadSpeed(0)"}},
  };
  Open();
  for (const auto& [function, keys, asks_to_be_shown, engine_calls, page_calls] : cases) {
    EXPECT_EQ(Navigate(function, keys), 0);
    // The flag serves as the vector's count: true makes one Show command, false makes none.
    EXPECT_EQ(host.TakeCommands(),
              std::vector(asks_to_be_shown, sim::HostCommand{L"Show", L"nettab"}));
    EXPECT_EQ(engine.TakeCalls(), engine_calls);
    EXPECT_EQ(PageCalls(), page_calls);
    EXPECT_EQ(panel->GetRestoreFlag(), 1);
  }
  EXPECT_THAT(TakeSentReports(), IsEmpty());

  // The earlier row with fromnetworkspeed had no show key and left the restore flag at 1; with
  // show it becomes 0.
  Navigate(L"show", {{L"show", 1}, {L"cmd", L"game"}, {L"localid", 4}, {L"fromnetworkspeed", 1}});
  EXPECT_EQ(panel->GetRestoreFlag(), 0);
  Navigate(L"show", {{L"from", 5}});
  panel->Activate(true);
  EXPECT_THAT(PageCalls(), Contains("Cpp2SqSetNetMode(game)")) << "the host's mode is the panel's";
  EXPECT_THAT(TakeSentReports(), ElementsAre("pelmora_newnetteb_source source=2&version=3"));
}

}  // namespace
}  // namespace test
