// The engine among the real stand-in processes.

#include <atomic>
#include <vector>

#include <gmock/gmock.h>

#include "common/scope_exit.h"
#include "common/win/com_ptr.h"
#include "simulator/catalog/catalog.h"
#include "simulator/faults/hang.h"
#include "simulator/harness/harness.h"
#include "tests/netengine/engine_fixture.h"
#include "tests/support/resource_counts.h"
#include "tests/support/speed_test_list.h"
#include "tests/support/waiting.h"

namespace {

using sim::kBrowserId;
using sim::kDownloaderId;
using sim::MonitorBehaviour;
using sim::Rates;
using test::WaitUntil;

constexpr Rates kNothing;
constexpr Rates kBusy{900'000, 90'000};
constexpr uint32_t kLineSpeed = 1'000'000;

Rates RatesOf(const YCounters& counters) {
  return {static_cast<uint32_t>(counters[kDownloadCounter]),
          static_cast<uint32_t>(counters[kUploadCounter])};
}

class NetworkEngine : public EngineFixture {
 protected:
  NetworkEngine() { harness_.StartMonitor(); }
  ~NetworkEngine() override { engine_.reset(); }

  // As measured, not as held to the caps.
  Rates Traffic(int id) {
    YSoftInfo info;
    engine().Refresh();
    engine().GetSoftInfo(id, info);
    return RatesOf(info.totals);
  }

  Rates MachineTraffic() {
    YCounters totals;
    engine().GetTotals(totals);
    return RatesOf(totals);
  }

  bool Shows(int id, Rates rates) {
    return WaitUntil([&] { return Traffic(id) == rates; });
  }

  bool Enforces(uint32_t pid, Rates caps) {
    return WaitUntil([&] { return harness_.CapsOf(pid) == caps; });
  }

  bool Lists(int id, size_t processes) {
    return WaitUntil([&] { return Program(id).processes.size() == processes; });
  }

  bool Ends(uint32_t pid) {
    return WaitUntil([&] { return !harness_.IsRunning(pid); });
  }

  sim::Harness harness_;
};

TEST_F(NetworkEngine, ShowsProgramsWithTheirRatesAsTheyComeAndGo) {
  const uint32_t tab = harness_.StartProgram(L"pinesurf.exe", {1000, 100});
  harness_.StartProgram(L"pinesurf.exe", {2000, 200});
  harness_.StartProgram(L"syncagent.exe", {40, 4});
  harness_.StartProgram(L"sysupdate.exe", {50, 5});
  StartEngine();
  EXPECT_TRUE(Shows(kBrowserId, {3000, 300}));
  EXPECT_EQ(Program(kBrowserId).name, L"松涛浏览器");
  EXPECT_TRUE(Shows(kOtherSoftwareId, {40, 4}));
  EXPECT_TRUE(Shows(kSystemSoftwareId, {50, 5}));
  EXPECT_TRUE(WaitUntil([&] { return MachineTraffic() == Rates{3090, 309}; }));

  const Rates script[] = {{7000, 70}, {8000, 80}};
  const uint32_t downloader = harness_.StartScriptedProgram(L"heronget.exe", script);
  for (const Rates step : script) EXPECT_TRUE(Shows(kDownloaderId, step));
  EXPECT_EQ(Program(kDownloaderId).name, L"白鹭下载");

  harness_.KillProgram(tab);
  harness_.KillProgram(downloader);
  EXPECT_TRUE(Lists(kBrowserId, 1));
  EXPECT_TRUE(WaitUntil([&] { return !Programs().contains(kDownloaderId); }));
}

TEST_F(NetworkEngine, ListsTheWholeCatalogAndFilesAnUnknownGameByItself) {
  constexpr int kFirstGeneratedGameId = 10;
  harness_.StartCatalog();
  StartEngine();
  ASSERT_TRUE(WaitUntil([&] { return Traffic(kFirstGeneratedGameId) != kNothing; }));
  EXPECT_EQ(Program(kFirstGeneratedGameId).softid, kFirstGeneratedGameId);
  EXPECT_EQ(Program(kFirstGeneratedGameId).name, L"方块奇旅");

  std::map<std::wstring, int> processes;
  for (const auto& [id, program] : Programs()) {
    for (const YProcEntry& process : program.processes) ++processes[process.name];
  }
  for (const sim::CatalogProgram& program : sim::Catalog()) {
    EXPECT_EQ(processes[std::wstring{program.exe}], program.processes);
  }
}

// An engine that stops while the process list is slow gives up its last call inside it, and the
// engine that starts next opens the list behind that call: once the library answers, that engine
// lists the programs that were running all along.
TEST_F(NetworkEngine,
       AnEngineStartedWhileTheProcessListIsStuckListsTheRunningProgramsOnceItAnswers) {
  harness_.StartProgram(L"heronget.exe", kBusy);
  StartEngine();
  ASSERT_TRUE(Lists(kDownloaderId, 1));

  ASSERT_TRUE(SetEnvironmentVariableW(sim::kStallVariable, L"ysysopteng"));
  const ScopeExit answer{[] { SetEnvironmentVariableW(sim::kStallVariable, nullptr); }};
  engine_.reset();
  StartEngine();
  EXPECT_FALSE(Programs().contains(kDownloaderId));

  SetEnvironmentVariableW(sim::kStallVariable, nullptr);
  EXPECT_TRUE(Lists(kDownloaderId, 1));
}

TEST_F(NetworkEngine, ACapReachesEveryProcessOfAProgramAndSoDoesLiftingIt) {
  std::vector pids = {harness_.StartProgram(L"pinesurf.exe", kBusy),
                      harness_.StartProgram(L"pinesurf.exe", kBusy)};
  const uint32_t bystander = harness_.StartProgram(L"heronget.exe", kBusy);
  StartEngine();
  ASSERT_TRUE(engine().SetLimit(kBrowserId, 50'000, kCapDownload));
  ASSERT_TRUE(engine().SetLimit(kBrowserId, 4000, kCapUpload));
  pids.push_back(harness_.StartProgram(L"pinesurf.exe", kBusy));
  pids.push_back(harness_.StartProgram(L"beta\\pinesurf.exe", kBusy));
  for (const uint32_t pid : pids) EXPECT_TRUE(Enforces(pid, {50'000, 4000}));
  EXPECT_TRUE(Shows(kBrowserId, {200'000, 16'000}));
  EXPECT_EQ(harness_.CapsOf(bystander), kNothing);

  // An image that is not running when the cap is lifted must not meet it again later.
  harness_.KillProgram(pids.back());
  ASSERT_TRUE(Lists(kBrowserId, 3));
  ASSERT_TRUE(engine().RemoveLimit(kBrowserId, kCapDownload));
  pids.back() = harness_.StartProgram(L"beta\\pinesurf.exe", kBusy);
  for (const uint32_t pid : pids) EXPECT_TRUE(Enforces(pid, {0, 4000}));

  ASSERT_TRUE(engine().RemoveLimit(kBrowserId, kCapUpload));
  for (const uint32_t pid : pids) EXPECT_TRUE(Enforces(pid, kNothing));
  EXPECT_TRUE(Shows(kBrowserId, {4 * kBusy.download, 4 * kBusy.upload}));
}

TEST_F(NetworkEngine, EachModeProtectsAndCapsWhatItsConfigurationSays) {
  using namespace sim;
  std::map<int, uint32_t> pids;
  for (const CatalogProgram& program : Catalog()) {
    if (program.softid != 0 && program.kind != sim::kKindSystem) {
      pids[program.softid] = harness_.StartProgram(program.exe, kBusy);
    }
  }
  SaveLineSpeed(kLineSpeed);
  StartEngine();

  struct Expectation {
    int mode;
    std::set<int> protected_ids;
    std::map<int, uint32_t> percents;
  } modes[] = {
      {kModeGame,
       {kGameId, kMessengerId},
       {{kDownloaderId, 10}, {kVideoPlayerId, 20}, {kCloudDriveId, 10}}},
      {kModeInternet, {kBrowserId, kMailId}, {{kDownloaderId, 50}}},
      {kModeDownload, {kDownloaderId, kCloudDriveId}, {{kVideoPlayerId, 30}}},
      {kModeVideo, {kVideoPlayerId, kMusicPlayerId}, {{kDownloaderId, 20}, {kCloudDriveId, 10}}},
      {5, {}, {}},
  };
  for (auto& [mode, protected_ids, percents] : modes) {
    engine().SetMode(mode);
    for (const auto& [id, pid] : pids) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", program " << id);
      const uint32_t cap = kLineSpeed / 100 * percents[id];
      const ProgramState uncapped = protected_ids.contains(id) ? kStateProtected : kStateNone;
      EXPECT_EQ(Program(id).state, cap != 0 ? kStateAutoCapped : uncapped);
      EXPECT_EQ(Program(id).download_cap, cap);
      ASSERT_TRUE(Enforces(pid, {cap, 0}));
    }
  }
}

TEST_F(NetworkEngine, AModesCapFollowsAProgramThatComesLaterOrComesBack) {
  const uint32_t first = harness_.StartProgram(L"heronget.exe", kBusy);
  SaveLineSpeed(kLineSpeed);
  engine_.emplace(EngineOptions{.sample_period_ms = kFastPeriodMs});
  engine().SetMode(kModeVideo);
  engine().Start();
  EXPECT_TRUE(Enforces(first, {kLineSpeed / 5, 0})) << "listed only after the mode was set";
  const uint32_t later = harness_.StartProgram(L"mistdrive.exe", kBusy);
  EXPECT_TRUE(Enforces(later, {kLineSpeed / 10, 0}));

  harness_.KillProgram(first);
  ASSERT_TRUE(Lists(kDownloaderId, 0));
  engine().SetMode(kModeDownload);
  const uint32_t back = harness_.StartProgram(L"heronget.exe", kBusy);
  ASSERT_TRUE(Lists(kDownloaderId, 1));
  ASSERT_TRUE(Shows(kDownloaderId, kBusy));
  engine().SetLimit(kDownloaderId, 4000, kCapUpload);
  EXPECT_TRUE(Enforces(back, {0, 4000})) << "the old mode's cap is gone";

  // A program that the user has capped comes back with the user's caps alone.
  engine().SetMode(kModeVideo);
  engine().SetLimit(sim::kCloudDriveId, 4000, kCapUpload);
  ASSERT_TRUE(Enforces(later, {kLineSpeed / 10, 4000}));
  harness_.KillProgram(later);
  ASSERT_TRUE(Lists(sim::kCloudDriveId, 0));
  const uint32_t again = harness_.StartProgram(L"mistdrive.exe", kBusy);
  ASSERT_TRUE(Lists(sim::kCloudDriveId, 1));
  EXPECT_EQ(Program(sim::kCloudDriveId).download_cap, 0u);
  EXPECT_TRUE(Enforces(again, {0, 4000}));
}

TEST_F(NetworkEngine, EndsAProgramsProcessesAndSparesSimilarlyNamedOnes) {
  const uint32_t listed = harness_.StartProgram(L"pinesurf.exe");
  const uint32_t similar = harness_.StartProgram(L"alpinesurf.exe");
  const uint32_t twins[] = {harness_.StartProgram(L"heronget.exe"),
                            harness_.StartProgram(L"heronget.exe")};
  const uint32_t player = harness_.StartProgram(L"lumiplay.exe");
  StartEngine();
  const uint32_t not_yet_listed = harness_.StartProgram(L"pinesurf.exe");

  EXPECT_TRUE(engine().TerminateSoft(kBrowserId));
  EXPECT_TRUE(Ends(listed));
  EXPECT_TRUE(Ends(not_yet_listed));
  EXPECT_TRUE(Lists(kBrowserId, 0));

  EXPECT_TRUE(engine().TerminateProcess(twins[0]));
  EXPECT_TRUE(Ends(twins[0]));
  EXPECT_TRUE(Lists(kDownloaderId, 1));
  EXPECT_TRUE(harness_.IsRunning(twins[1]));

  EXPECT_TRUE(engine().TerminateSofts({kDownloaderId, sim::kVideoPlayerId}));
  EXPECT_TRUE(Ends(twins[1]));
  EXPECT_TRUE(Ends(player));
  engine().Stop();
  EXPECT_TRUE(harness_.IsRunning(similar));
}

TEST_F(NetworkEngine, ASpeedTestMeasuresTheLineAndSavesIt) {
  struct Listener final : INetworkEngine::ISpeedTest::ICallback {
    void OnStarted() override {}
    void OnProgress(int, uint32_t) override {}
    void OnFinished() override { finished = true; }
    void OnFailed() override { ADD_FAILURE() << "the speed test failed"; }
    std::atomic<bool> finished = false;
  } listener;
  harness_.SetLineSpeed(kLineSpeed);
  const uint32_t downloader = harness_.StartProgram(L"heronget.exe", {kLineSpeed / 4, 0});
  test::PointSpeedTestAt(harness_.port());
  StartEngine();

  INetworkEngine::ISpeedTest& speed_test = *engine().GetSpeedTest();
  EXPECT_TRUE(speed_test.NeedTest());
  speed_test.Start(&listener);
  EXPECT_TRUE(WaitUntil([&] { return listener.finished.load(); }, 2 * test::kPatienceMs));
  const uint32_t measured = speed_test.GetBandwidth();
  EXPECT_NEAR(measured, kLineSpeed, kLineSpeed * 0.2);

  engine_.reset();
  StartEngine();
  EXPECT_EQ(engine().GetSpeedTest()->GetBandwidth(), measured);
  engine().SetMode(kModeInternet);
  EXPECT_TRUE(Enforces(downloader, {measured / 2, 0}));
}

TEST_F(NetworkEngine, ShowsZerosWhileTheMonitorIsInTroubleAndResumesByItself) {
  const uint32_t pid = harness_.StartProgram(L"heronget.exe", kBusy);
  harness_.KillMonitor();
  StartEngine();
  engine().SetLimit(kDownloaderId, 4000, kCapUpload);

  const auto restart = [&] { harness_.StartMonitor(); };
  const auto recover = [&] { harness_.SetBehaviour(MonitorBehaviour::kNormal); };
  const auto freeze = [&] { harness_.SetBehaviour(MonitorBehaviour::kFrozen); };
  const struct {
    const char* name;
    std::function<void()> begin;
    std::function<void()> end;
  } troubles[] = {
      {"absent", [] {}, restart},
      {"killed", [&] { harness_.KillMonitor(); }, restart},
      {"frozen", freeze, recover},
      {"killed holding the lock", [&] { freeze(), harness_.KillMonitor(); }, restart},
      {"garbage", [&] { harness_.SetBehaviour(MonitorBehaviour::kGarbage); }, recover},
  };
  for (const auto& [name, begin, end] : troubles) {
    SCOPED_TRACE(name);
    begin();
    ASSERT_TRUE(Shows(kDownloaderId, kNothing));
    ASSERT_TRUE(WaitUntil([&] { return MachineTraffic() == kNothing; }));
    EXPECT_EQ(Program(kDownloaderId).processes.size(), 1u);
    end();
    ASSERT_TRUE(Enforces(pid, {0, 4000}));
    ASSERT_TRUE(Shows(kDownloaderId, {kBusy.download, 4000}));
  }
}

TEST_F(NetworkEngine, StaysStoppableAndDeliversACapOnceTheMonitorListensAgain) {
  const uint32_t pid = harness_.StartProgram(L"heronget.exe", kBusy);
  harness_.SetBehaviour(MonitorBehaviour::kDeaf);
  StartEngine({.command_timeout_ms = 100});
  engine().SetLimit(kDownloaderId, 4000, kCapUpload);
  test::PumpFor(300);
  EXPECT_EQ(harness_.CapsOf(pid), kNothing);
  harness_.SetBehaviour(MonitorBehaviour::kNormal);
  EXPECT_TRUE(Enforces(pid, {0, 4000}));

  harness_.SetBehaviour(MonitorBehaviour::kFrozen);
  engine().SetLimit(kDownloaderId, 8000, kCapBoth);
  EXPECT_TRUE(engine().Stop());
}

TEST_F(NetworkEngine, RunsWithoutTheSuitesLibrariesAndData) {
  for (const wchar_t* file : {L"ysysopteng.dll", L"yplinqn.dll", L"data\\netmodeconfig.dat"}) {
    test::DeleteStageFile(file);
  }
  const uint32_t pid = harness_.StartProgram(L"heronget.exe", kBusy);
  StartEngine();
  EXPECT_EQ(engine().SetMode(kModeGame), kModeNone);
  EXPECT_TRUE(Programs().empty());
  EXPECT_TRUE(WaitUntil([&] { return MachineTraffic() == kBusy; }));
  EXPECT_TRUE(engine().TerminateProcess(pid));
  engine().Stop();
  EXPECT_TRUE(harness_.IsRunning(pid));
}

TEST_F(NetworkEngine, LeavesNoThreadOrHandleBehind) {
  const uint32_t pid = harness_.StartProgram(L"heronget.exe", kBusy);
  uint32_t cap = 4000;
  const auto live_once = [&] {
    const ComPtr<INetworkEngine> engine{CreateNetSoft()};
    engine->Start();
    engine->StopRefresh();
    engine->SetLimit(kDownloaderId, ++cap, kCapDownload);
    EXPECT_TRUE(Enforces(pid, {cap, 0}));
    engine->TerminateSofts({});
    engine->Stop();
  };
  live_once();
  const std::vector<void*> handles = test::KernelHandles();
  const std::vector<unsigned long> threads = test::ThreadIds();
  for (int round = 0; round < 4; ++round) live_once();
  EXPECT_TRUE(WaitUntil([&] { return test::CountThreads() <= std::ssize(threads); }));
  EXPECT_TRUE(WaitUntil([&] { return test::KernelHandles().size() <= handles.size(); }))
      << "held since the first round:" << test::DescribeHandlesSince(handles)
      << "\n  threads then: " << testing::PrintToString(threads)
      << "\n  threads now: " << testing::PrintToString(test::ThreadIds());
}

}  // namespace
