// The engine's decisions, on an invented process list and invented traffic.

#include <algorithm>
#include <atomic>

#include <gmock/gmock.h>

#include "netengine/engine_flags.h"
#include "simulator/catalog/catalog.h"
#include "simulator/monitor/flow_publisher.h"
#include "tests/netengine/engine_fixture.h"
#include "tests/support/fake_process_list.h"
#include "tests/support/waiting.h"

namespace {

using sim::kBrowserId;
using sim::kDownloaderId;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::Key;

constexpr uint32_t kPid = test::FakeProcessList::kUnusedPids;
constexpr int kUnlistedId = 999;

// Runs the engine on three invented processes, two of which belong to the browser. A test changes
// list_ and calls Reload to make the engine see it.
class NetSoft : public EngineFixture {
 protected:
  NetSoft() {
    // With the event library gone, only the invented list brings processes in.
    test::DeleteStageFile(L"yplinqn.dll");
    list_.processes = {
        {kPid + 4, L"C:\\Pine\\PineSurf.exe", kBrowserId, L"browser"},
        {kPid + 8, L"C:\\Pine\\Helper.exe", kBrowserId, L"browser's helper"},
        {kPid + 12, L"c:\\heronget.exe", kDownloaderId, L"downloader"},
    };
  }
  // The engine belongs to the base class and would outlive list_, which it still calls, so it is
  // destroyed here first.
  ~NetSoft() override { engine_.reset(); }

  void Start() { StartEngine({.process_list = test::FakeProcessList::GetInterface}); }

  void Reload() {
    // Leaving the background begins a reload, and StopRefresh returns when it is done.
    engine().SetBackground(false);
    engine().StopRefresh();
  }

  std::tuple<ProgramState, uint32_t, uint32_t> StateAndCaps(int id) {
    const YSoftInfo info = Program(id);
    return {info.state, info.download_cap, info.upload_cap};
  }

  test::FakeProcessList list_;
};

TEST_F(NetSoft, GroupsProcessesIntoProgramsAndDropsThoseThatHaveGone) {
  // A process without an id joins the other software, while id 77000153 is counted as system
  // software.
  list_.processes.push_back({kPid + 16, L"c:\\unknown.exe"});
  list_.processes.push_back({kPid + 20, L"c:\\tool.exe", 77000153, L"tool"});
  Start();
  auto programs = Programs();
  ASSERT_THAT(programs, ElementsAre(Key(kOtherSoftwareId), Key(kDownloaderId), Key(kBrowserId),
                                    Key(kSystemSoftwareId)));
  EXPECT_EQ(programs[kOtherSoftwareId].name, L"其他软件");
  EXPECT_EQ(programs[kSystemSoftwareId].name, L"系统软件");
  EXPECT_EQ(programs[kBrowserId].name, L"browser");
  // The short name is lowered, while the path keeps its case.
  EXPECT_THAT(
      programs[kBrowserId].processes,
      ElementsAre(
          FieldsAre(kPid + 4, L"pinesurf.exe", L"C:\\Pine\\PineSurf.exe", true, true, YCounters{}),
          FieldsAre(kPid + 8, L"helper.exe", L"C:\\Pine\\Helper.exe", true, true, YCounters{})));
  EXPECT_THAT(
      programs[kSystemSoftwareId].processes,
      ElementsAre(FieldsAre(kPid + 20, L"tool.exe", L"c:\\tool.exe", false, true, YCounters{}),
                  FieldsAre(4, L"system", L"system", false, true, YCounters{})));

  // Only the first browser process is left. A program without processes disappears, but the system
  // software stays because a row for pid 4 is added when the list has none.
  list_.processes.resize(1);
  Reload();
  EXPECT_THAT(Programs(), ElementsAre(Key(kBrowserId), Key(kSystemSoftwareId)));
}

TEST_F(NetSoft, AGameThatOnlyTheGamesDatabaseKnowsIsShownAndCappedUnderItsOwnId) {
  // The detector's side gives this process neither id nor name, so both must come from the games
  // database.
  list_.processes = {
      {kPid + 4, L"c:\\games\\TileQuest.exe", 0, L""},
      {kPid + 8, L"c:\\unknown.exe"},
  };
  Start();
  const auto programs = Programs();
  // The game's id is generated, so the test finds the program by its pid.
  const auto game = std::ranges::find_if(programs, [](const auto& program) {
    return program.second.processes.size() == 1 && program.second.processes[0].pid == kPid + 4;
  });
  ASSERT_NE(game, programs.end());
  EXPECT_NE(game->first, kOtherSoftwareId);
  EXPECT_EQ(game->second.softid, game->first);
  EXPECT_EQ(game->second.name, L"方块奇旅");
  // The game must not carry the group's id in softid, or a cap passed back with it would land on
  // the whole group.
  EXPECT_EQ(std::ranges::count(programs, kOtherSoftwareId,
                               [](const auto& program) { return program.second.softid; }),
            1);

  // What the panel passes back reaches the game alone.
  EXPECT_TRUE(engine().SetLimit(game->second.softid, 5000, kCapDownload));
  EXPECT_EQ(Program(game->first).download_cap, 5000u);
  EXPECT_EQ(Program(kOtherSoftwareId).download_cap, 0u);
}

TEST_F(NetSoft, RefreshWaitsForTheFirstReloadAfterAStartOrTheBackground) {
  YEvent proceed;
  // Resets itself, so each Set lets exactly one enumeration go on.
  proceed.Create(/*manual_reset=*/false);
  list_.on_call = [&](const std::string& call) {
    if (call == "Enumerate") proceed.Wait(test::kPatienceMs);
  };
  const auto refresh_during_reload = [&] {
    EXPECT_FALSE(engine().IsRefreshIdle());
    const bool refreshed = engine().Refresh();
    // Has to come before StopRefresh, which would otherwise wait on an enumeration that is still
    // held.
    proceed.Set();
    engine().StopRefresh();
    EXPECT_TRUE(engine().IsRefreshIdle());
    EXPECT_TRUE(engine().Refresh());
    return refreshed;
  };

  // Started by hand, since the test looks in while the first reload is still held.
  engine_.emplace(EngineOptions{.process_list = test::FakeProcessList::GetInterface}).Start();
  EXPECT_FALSE(refresh_during_reload());
  EXPECT_TRUE(EngineBackgroundFlag);

  engine().SetBackground(false);
  EXPECT_FALSE(EngineBackgroundFlag);
  // The engine had not been put in the background since its first reload, so Refresh works during
  // this one. After a real stay in the background, below, it is refused again until the reload is
  // done.
  EXPECT_TRUE(refresh_during_reload());

  engine().SetBackground(true);
  EXPECT_TRUE(EngineBackgroundFlag);
  engine().SetBackground(false);
  EXPECT_FALSE(refresh_during_reload());
}

// A process list that answers after the engine stopped waiting is slow, not gone: what it lists
// then still reaches the programs, by one more reload, and no reload is tried while it holds on.
// The engine waits its whole patience each round, so that the reload after it is never late.
TEST_F(NetSoft, AReloadThatTheLibraryAnswersTooLateForIsMadeAgainOnceItAnswers) {
  YEvent answer;
  // Stays set once answered, so the late enumeration and the reload that repeats it both pass.
  // Each round resets it.
  answer.Create(/*manual_reset=*/true);
  std::atomic<int> enumerations = 0;
  list_.on_call = [&](const std::string& call) {
    if (call != "Enumerate") return;
    ++enumerations;
    answer.Wait(test::kPatienceMs);
  };
  // Round 0 starts the engine with the downloader alone, and round 1 adds the browser to a running
  // engine. The ids in shown follow the order of the map, with the system row at the end.
  const std::vector<test::FakeProcessList::Process> lists[] = {
      {list_.processes.back()}, {list_.processes.front(), list_.processes.back()}};
  const std::vector<int> shown[] = {{kDownloaderId, kSystemSoftwareId},
                                    {kDownloaderId, kBrowserId, kSystemSoftwareId}};
  const auto ids = [this] {
    std::vector<int> listed;
    for (const auto& [id, program] : Programs()) listed.push_back(id);
    return listed;
  };

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    answer.Reset();
    list_.processes = lists[round];
    // Taken before the round begins: asked + 1 is the enumeration that is held, and asked + 2 at
    // the end allows exactly one repeat.
    const int asked = enumerations;
    if (round == 0) {
      Start();
    } else {
      Reload();
    }
    ASSERT_TRUE(test::WaitUntil([&] { return enumerations == asked + 1; }));
    for (int tick = 0; tick < 3; ++tick) {
      // Nothing of the new list may show yet, and looking or refreshing must not start another
      // enumeration.
      EXPECT_NE(ids(), shown[round]);
      EXPECT_TRUE(engine().IsRefreshIdle());
      EXPECT_FALSE(engine().Refresh()) << "the programs that run already are still to come";
    }
    EXPECT_EQ(enumerations, asked + 1);

    answer.Set();
    EXPECT_TRUE(test::WaitUntil([&] { return ids() == shown[round]; }));
    engine().StopRefresh();
    for (int tick = 0; tick < 3; ++tick) EXPECT_TRUE(engine().Refresh());
    EXPECT_EQ(enumerations, asked + 2);
  }
}

TEST_F(NetSoft, SumsTheTrafficAndHoldsOnlySnapshotsToTheCaps) {
  sim::FlowPublisher monitor;
  YFlowRecord records[] = {sim::MakeFlowRecord(kPid + 4, L"a", {100'000, 3000}),
                           sim::MakeFlowRecord(kPid + 8, L"b", {200'200, 4000})};
  records[1].counters.base[kFlowReceived] = 100;  // Counts twice.
  // The base counts twice here too: 1000 less 2 x 100 is 800, and 50 less 2 x 30 would be negative
  // and reads as 0.
  monitor.Publish({.cur = {1000, 50, 0, 0}, .base = {100, 30, 0, 0}}, records);
  Start();
  YCounters totals{};
  // The traffic arrives some time after the start, so the first totals may still be zero.
  ASSERT_TRUE(test::WaitUntil([&] { return engine().GetTotals(totals) && totals != YCounters{}; }));
  EXPECT_EQ(totals, (YCounters{800, 0, 0, 0}));
  // Download is 100,000 + 200,200 less 2 x 100, upload is 3000 + 4000, and the 2 comes from the
  // two records.
  EXPECT_EQ(Program(kBrowserId).totals, (YCounters{300'000, 7000, 2, 0}));

  engine().SetLimit(kBrowserId, 2048, kCapUpload);
  EXPECT_EQ(Program(kBrowserId).totals, (YCounters{300'000, 2048, 2, 0}));
  engine().SetLimit(kBrowserId, 100'000, kCapBoth);
  // The upload is back at 7000, which is below the new cap: the earlier 2048 was only shown and
  // never stored.
  EXPECT_EQ(Program(kBrowserId).totals, (YCounters{100'000, 7000, 2, 0}));

  YSoftInfo info;
  // GetSoftInfo answers the sum itself, above the cap of 100,000.
  ASSERT_TRUE(engine().GetSoftInfo(kBrowserId, info));
  EXPECT_EQ(info.totals[kDownloadCounter], 300'000u);
}

TEST_F(NetSoft, TheUsersCapsOutrankTheModeAndOutliveTheProgram) {
  SaveLineSpeed(150'000'000);
  Start();
  engine().SetMode(kModeInternet);
  // The mode allows the downloader half of the saved line speed, 75,000,000 of 150,000,000.
  EXPECT_THAT(StateAndCaps(kDownloaderId), FieldsAre(kStateAutoCapped, 75'000'000, 0));

  // A limit of 0 is raised to 1024 and still counts as the user's, so setting the mode again does
  // not replace it.
  engine().SetLimit(kBrowserId, 0, kCapBoth);
  engine().SetMode(kModeInternet);
  EXPECT_THAT(StateAndCaps(kBrowserId), FieldsAre(kStateUserCapped, 1024, 1024));
  engine().RemoveLimit(kBrowserId, kCapDownload);

  // The kernel stays in the list because an empty one would leave the old rows in place, and the
  // programs would never be gone.
  const auto processes = std::exchange(list_.processes, {{4, L"kernel"}});
  Reload();
  list_.processes = processes;
  Reload();
  // Only the upload cap comes back, since the download cap was removed before the program went.
  // The mode's cap on the downloader is applied again as well.
  EXPECT_THAT(StateAndCaps(kBrowserId), FieldsAre(kStateUserCapped, 0, 1024));
  EXPECT_THAT(StateAndCaps(kDownloaderId), FieldsAre(kStateAutoCapped, 75'000'000, 0));

  // With its last cap gone the program is free at once, but the mode takes hold of it only when it
  // is next set.
  engine().RemoveLimit(kBrowserId, kCapUpload);
  EXPECT_THAT(StateAndCaps(kBrowserId), FieldsAre(kStateNone, 0, 0));

  // Without a direction nothing is remembered, so the next mode takes over.
  engine().SetLimit(kBrowserId, 5000, 0);
  EXPECT_THAT(StateAndCaps(kBrowserId), FieldsAre(kStateUserCapped, 0, 0));
  engine().SetMode(kModeInternet);
  EXPECT_THAT(StateAndCaps(kBrowserId), FieldsAre(kStateProtected, 0, 0));
}

TEST_F(NetSoft, AnUnknownProgramIsRefusedAndNotRemembered) {
  Start();
  YSoftInfo info;
  EXPECT_FALSE(engine().SetLimit(kUnlistedId, 5000, kCapBoth));
  EXPECT_FALSE(engine().RemoveLimit(kUnlistedId, kCapBoth));
  EXPECT_FALSE(engine().GetSoftInfo(kUnlistedId, info));
  EXPECT_FALSE(engine().TerminateSoft(kUnlistedId));
  // A list of programs is accepted even when none of them is known.
  EXPECT_TRUE(engine().TerminateSofts({kUnlistedId}));

  engine().Stop();
  // The refused program turns up after a restart. Had the refused limit been remembered, it would
  // show here as a cap.
  list_.processes.push_back({kPid + 16, L"c:\\late.exe", kUnlistedId, L"late"});
  engine().Start();
  engine().StopRefresh();
  EXPECT_EQ(Program(kUnlistedId).name, L"late");
  EXPECT_THAT(StateAndCaps(kUnlistedId), FieldsAre(kStateNone, 0, 0));
}

TEST_F(NetSoft, TheGameModeProtectsGamesButNotLaunchersOrTheGroup) {
  constexpr int kLauncherId = 60100020;
  // 501 counts as a game by its kind and 502 by its file name. The launcher has the kind of a game
  // but is left out by its id. The process with id 0 falls into the other software, which is not
  // protected for the sake of one member.
  list_.processes = {
      {kPid + 4, L"c:\\any.exe", 501, L"by its kind", kKindGame},
      {kPid + 8, L"c:\\starvale.exe", 502, L"by the game list"},
      {kPid + 12, L"c:\\glowlobby.exe", kLauncherId, L"launcher", kKindGame},
      {kPid + 16, L"c:\\nameless.exe", 0, L"", kKindGame},
      {kPid + 20, L"c:\\pinesurf.exe", kBrowserId, L"favoured by another mode"},
  };
  Start();
  engine().SetMode(kModeGame);
  EXPECT_EQ(Program(501).state, kStateProtected);
  EXPECT_EQ(Program(502).state, kStateProtected);
  EXPECT_EQ(Program(kLauncherId).state, kStateNone);
  EXPECT_EQ(Program(kBrowserId).state, kStateNone);
  EXPECT_EQ(Program(kOtherSoftwareId).state, kStateNone);
}

TEST_F(NetSoft, AnnouncesEveryModeBeforeItTakesEffect) {
  struct Listener final : INetworkEngine::ICallback {
    void OnModeChanged(int old_mode, int new_mode) override {
      // Heard before the change, so the engine must still answer the old mode here.
      EXPECT_EQ(engine->GetMode(), old_mode);
      heard.emplace_back(old_mode, new_mode);
    }
    void OnModeSuggestion(int, const YSoftInfo&) override {}

    INetworkEngine* engine;
    std::vector<std::pair<int, int>> heard;
  } listener;
  // The engine is never started: modes are set, answered and announced without that.
  listener.engine = &engine_.emplace();

  engine().SetCallback(&listener);
  EXPECT_EQ(engine().SetMode(kModeVideo), kModeNone);
  // Setting the same mode again is announced too, as the pair of 4 and 4 below.
  EXPECT_EQ(engine().SetMode(kModeVideo), kModeVideo);
  // From here nobody listens, so the change to the game mode is missing from what was heard.
  engine().SetCallback(nullptr);
  engine().SetMode(kModeGame);
  EXPECT_THAT(listener.heard, ElementsAre(std::pair{0, 4}, std::pair{4, 4}));

  std::map<int, YSoftInfo> programs{{kUnlistedId, {}}};
  // Unlike the empty engine, this one replaces the caller's map, so the invented entry is gone.
  EXPECT_EQ(engine().Snapshot(programs), kModeGame);
  EXPECT_TRUE(programs.empty());
}

}  // namespace
