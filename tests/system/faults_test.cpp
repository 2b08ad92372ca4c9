// The panel in a suite that is broken in one way at a time. Whatever the fault, the host lives on,
// the panel can be closed and destroyed, and what the user has saved is still there.

#include <algorithm>
#include <random>

#include "common/bytes.h"
#include "common/event.h"
#include "flowpane/suggestions/ignore_list.h"
#include "tests/support/stage.h"
#include "tests/support/suite_records.h"
#include "tests/system/system_test.h"

namespace test {
namespace {

using sim::MonitorBehaviour;

// The video mode, and caps for the downloader and for a program that does not run.
constexpr char kRecord[] = R"({"count":2,"netmode":4,"soft":[)"
                           R"({"downspeed":700,"softid":60100002,"upspeed":30},)"
                           R"({"downspeed":90,"softid":60100009,"upspeed":0}]})";
// These are the 700 and 30 that kRecord stores for softid 60100002, times kKb. The two have to
// change together, or the downloader's caps are compared with something the record never held.
constexpr sim::Rates kSavedCaps{700 * kKb, 30 * kKb};

// The download figures of this line and the next add up to 700 * kKb, which ExpectAMeasurement
// uses as the least that a measured line may come to.
constexpr sim::Rates kDownloaderRates{500 * kKb, 20 * kKb};
constexpr sim::Rates kCloudDriveRates{200 * kKb, 20 * kKb};

// Fault holds a pointer to a member of Faults, and Faults takes Fault as its parameter type, so
// one of them has to be declared ahead.
class Faults;

// One row of the matrix. The cause runs after SetUp and before the outcome opens the panel;
// RecoverAndFailAgain runs it a second time, so a cause used with that path has to be repeatable.
// The name ends up in the test's name, so it has to be unique and made of letters and digits.
struct Fault {
  std::string name;
  std::function<void(WholeSuite&)> cause;
  void (Faults::*outcome)();  // Opens the panel, and checks what is left of it.
};

// The outcomes are public because AllFaults takes their addresses from outside the class. An
// outcome that changes what is saved also updates record_ or line_speed_, which the test body
// compares with the files at the end.
class Faults : public SystemTest, public testing::WithParamInterface<Fault> {
 public:
  void ChangesNothing() {
    ASSERT_TRUE(host().Open() && AwaitTraffic());
    EXPECT_EQ(panel().ShownMode(), layout::Tab::kVideo);
    EXPECT_TRUE(AwaitCaps(downloader_, kSavedCaps));
    // Choosing the mode that is already shown still has to apply its rules. The cloud drive has no
    // entry in kRecord, so its cap is the mode's own: 10 percent of the line for download and none
    // for upload.
    ChooseMode(layout::Tab::kVideo);
    EXPECT_TRUE(AwaitCaps(cloud_drive_, {.download = PercentOfLine(10)}));
  }

  void AtMostComplainsOfTheIcon() {
    ChangesNothing();
    // Each also holds for an empty list, so a page without errors passes too. An error that ends
    // in another file's name fails.
    EXPECT_THAT(TakePageErrors(), testing::Each(testing::EndsWith("60100002.png")));
  }

  // Loading the module still works and only creating the tab fails. The error code is checked
  // straight after that call, before another call into the system can overwrite it.
  void RefusesToBeCreated() {
    ASSERT_TRUE(host().LoadTab());
    EXPECT_FALSE(host().CreateTab());
    EXPECT_EQ(GetLastError(), DWORD{ERROR_MOD_NOT_FOUND});
    EXPECT_FALSE(host().tab_window());
  }

  // Unlike RefusesToBeCreated, opening succeeds here and just leaves no window, so the test body
  // skips the close button.
  void HasNoWindow() {
    ASSERT_TRUE(host().Open());
    EXPECT_FALSE(host().tab_window());
  }

  void ListsOnlyProgramsThatStartLater() {
    ASSERT_TRUE(host().Open());
    ASSERT_TRUE(AwaitReport("pelmora_newnetteb_source", 2));  // The second comes with the engine.
    // A second downloader process, because the one from SetUp was running before the panel opened.
    // The saved caps are awaited on the new process id.
    const uint32_t pid = harness().StartProgram(L"heronget.exe", kDownloaderRates);
    EXPECT_TRUE(AwaitTraffic());
    EXPECT_TRUE(AwaitCaps(pid, kSavedCaps));
  }

  void DoesWithoutTheRecord() {
    ASSERT_TRUE(host().Open() && AwaitTraffic());
    // Without a readable record the panel falls back to the internet mode, although kRecord says
    // video. The downloader then gets the video mode's 20 percent instead of its saved caps.
    EXPECT_EQ(panel().ShownMode(), layout::Tab::kInternet);
    ChooseMode(layout::Tab::kVideo);
    EXPECT_TRUE(AwaitCaps(downloader_, {.download = PercentOfLine(20)}));
  }

  void StartsANewRecord() {
    DoesWithoutTheRecord();
    // The user chose the video mode, so a fresh record holds netmode 4 and no programs. The
    // entries of kRecord are not expected back.
    record_ = R"({"count":0,"netmode":4})";
  }

  void HasModesThatCapNothing() {
    ASSERT_TRUE(host().Open() && AwaitTraffic());
    ASSERT_TRUE(AwaitCaps(downloader_, kSavedCaps));
    // The video mode comes last so that the saved netmode is 4 again, as record_ expects.
    for (const layout::Tab tab : {layout::Tab::kGame, layout::Tab::kVideo}) {
      ChooseMode(tab);
      ASSERT_TRUE(Eventually([&] { return panel().ShownMode() == tab; }));
      EXPECT_FALSE(panel().IsCapped(layout::RowFromTop(1)));
    }
    EXPECT_EQ(harness().CapsOf(cloud_drive_), sim::Rates{});
  }

  // No click is needed: with the saved speed damaged, opening the panel starts a measurement by
  // itself, reported as action=0. A test started with the button is reported as action=1.
  void MeasuresTheLineAnew() {
    ASSERT_TRUE(host().Open());
    ExpectAMeasurement("pelmora_newnetteb_test action=0");
  }

  void MeasuresByTheFallbackAddress() {
    ASSERT_TRUE(OpenPanel());
    panel().Click(layout::kSpeedTestButton);
    ExpectAMeasurement("pelmora_newnetteb_test action=1");
  }

  // line_speed_ is left alone, so the test body also checks that a failed test does not overwrite
  // the saved speed.
  void FailsItsSpeedTest() {
    ASSERT_TRUE(OpenPanel());
    panel().Click(layout::kSpeedTestButton);
    EXPECT_TRUE(Eventually([&] { return panel().IsOffLine(); }));
  }

  // The monitor fails before the panel starts, recovers, and fails again for good.
  void ShowsZerosUntilTheMonitorRecovers() {
    ASSERT_TRUE(OpenPanel());
    EXPECT_FALSE(panel().ShowsTraffic(kFirstRow));
    RecoverAndFailAgain();
    // When the monitor fails for the second time the row has to lose its figures, while the list
    // itself stays on screen.
    EXPECT_TRUE(Eventually([&] { return !panel().ShowsTraffic(kFirstRow); }));
    EXPECT_TRUE(panel().IsListShown());
  }

  void CapsNothingUntilTheMonitorRecovers() {
    ASSERT_TRUE(OpenPanel() && AwaitTraffic());
    // The panel marks the row as capped although the monitor holds no cap for the downloader yet,
    // as the next check shows.
    ASSERT_TRUE(Eventually([&] { return panel().IsCapped(kFirstRow); }));
    EXPECT_EQ(harness().CapsOf(downloader_), sim::Rates{});
    RecoverAndFailAgain();
  }

 protected:
  // Lays out a sound suite with both programs already running. The test body applies the cause
  // afterwards, so a fault can still damage the files written here.
  void SetUp() override {
    RememberLineSpeed();
    StoreRecord(kRecord);
    downloader_ = harness().StartProgram(L"heronget.exe", kDownloaderRates);
    cloud_drive_ = harness().StartProgram(L"mistdrive.exe", kCloudDriveRates);

    // The ignore list is read only on this signal.
    WriteStageFile(L"data\\rcmdsil.ini",
                   BytesOfText(L"\uFEFF[common]\r\ncount=1\r\n[softs]\r\nsoft0=7"));
    // A named event vanishes with its last handle. The member keeps this one, already signalled,
    // in existence for the whole test.
    ASSERT_TRUE(ignore_list_changed_.CreateNamed(nullptr, YIgnoreList::kChangedEvent, false));
    ignore_list_changed_.Set();
  }

  std::string record_ = kRecord;
  uint32_t line_speed_ = kLineSpeed;

 private:
  // The report is awaited first, so that the speed read next is the measured one. It has to exceed
  // the 700 * kKb that the two programs draw, and it becomes the value that the test body expects
  // to find at the end.
  void ExpectAMeasurement(const std::string& report) {
    ASSERT_TRUE(AwaitReport(report));
    line_speed_ = SavedLineSpeed();
    EXPECT_GT(line_speed_, kDownloaderRates.download + kCloudDriveRates.download);
  }

  void RecoverAndFailAgain() {
    // A killed monitor has to be started again, while a frozen, garbage or deaf one is still there
    // and only needs its behaviour reset.
    if (harness().has_monitor()) {
      harness().SetBehaviour(MonitorBehaviour::kNormal);
    } else {
      harness().StartMonitor();
    }
    EXPECT_TRUE(AwaitTraffic());
    EXPECT_TRUE(AwaitCaps(downloader_, kSavedCaps));

    // The mode's cap for the cloud drive is a command that Destroy may find under way.
    GetParam().cause(*this);
    ChooseMode(layout::Tab::kVideo);
    // A failed monitor gives no caps to wait for, so the report serves as the sign that the panel
    // has handled the choice.
    EXPECT_TRUE(AwaitReport("pelmora_newnetteb_mode"));
  }

  uint32_t downloader_ = 0;
  uint32_t cloud_drive_ = 0;
  YEvent ignore_list_changed_;
};

TEST_P(Faults, LeaveTheHostAliveAndSavedDataIntact) {
  GetParam().cause(*this);
  // A failed ASSERT inside an outcome only returns from that outcome. This check makes it end the
  // test body as well.
  ASSERT_NO_FATAL_FAILURE((this->*GetParam().outcome)());

  // The off-line page covers the close button.
  if (host().tab_window() && !panel().IsOffLine()) {
    panel().Click(layout::kCloseButton);
    EXPECT_TRUE(Eventually([&] { return host().closed(); }));
  }
  // Once the last panel's workers have let go of the suite.
  ClosePanel();
  EXPECT_TRUE(Eventually([] { return !GetModuleHandleW(L"flowpane.dll"); }));
  // Compared only after the module has been unloaded, when none of its code can still write to the
  // files.
  EXPECT_EQ(StoredRecord(), record_);
  EXPECT_EQ(SavedLineSpeed(), line_speed_);
}

enum class Damage { kMissing, kEmpty, kCorrupt };

// The same every time.
std::string Noise(size_t size) {
  std::string noise(size, '\0');
  // A default-constructed mt19937 starts from a seed fixed by the standard, and each 32-bit output
  // is narrowed to one char.
  std::ranges::generate(noise, std::mt19937{});
  return noise;
}

// A corrupt file keeps its beginning, so that its reader gets past the first check.
void DamageFile(const wchar_t* path, Damage damage) {
  if (damage == Damage::kMissing) return DeleteStageFile(path);
  std::string bytes = damage == Damage::kEmpty ? "" : ReadStageFile(path);
  // A file of 1000 bytes keeps 250 and gets 750 bytes of noise, so its size stays the same. For
  // kEmpty both parts are empty and the file is written with no bytes.
  const size_t kept = bytes.size() / 4;
  WriteStageFile(path, bytes.substr(0, kept) + Noise(bytes.size() - kept));
}

// The addresses in that file stay: without them the module would turn to real hosts.
void DamageKeys(Damage damage) {
  for (const wchar_t* key :
       {L"tmp_file_key", L"games_database_key", L"archive_password", L"detector_access_key",
        L"directory_key_mask", L"directory_value_mask"}) {
    wchar_t value[MAX_PATH] = {};
    const DWORD length = GetPrivateProfileStringW(L"keys", key, L"", value, MAX_PATH,
                                                  StagePath(L"data\\flowpane.ini").c_str());
    // An absent or empty key would make length - 1 wrap around below, and would leave nothing to
    // damage.
    ASSERT_GT(length, 0u);
    // Well formed, but wrong.
    value[length - 1] = L'7';
    WriteSetting(L"keys", key,
                 damage == Damage::kMissing ? nullptr
                 : damage == Damage::kEmpty ? L""
                                            : value);
  }
}

// A sound suite may lack these, and the staged one does.
void WriteOptionalFiles(const std::string& bytes) {
  for (const wchar_t* path :
       {L"data\\game_web.xml", L"data\\gamesdb_dc_web.dat", L"data\\gamemode_web.zip",
        L"data\\skin\\skincfg.ini", L"ressrc\\chs\\dpisetting.ini", L"ressrc\\chs\\tidefeed.svr",
        L"cloudctrl.config", L"vrxcomm.dat", L"ytrashud.dat"}) {
    WriteStageFile(path, bytes);
  }
}

std::vector<Fault> AllFaults() {
  // The lambdas capture only the pointer, which is enough because the callers pass string
  // literals, and those last as long as the program.
  const auto without = [](const wchar_t* library) {
    return [=](WholeSuite&) { DeleteStageFile(library); };
  };
  const auto monitor = [](MonitorBehaviour behaviour) {
    return [=](WholeSuite& suite) { suite.harness().SetBehaviour(behaviour); };
  };
  const auto kill_monitor = [](WholeSuite& suite) { suite.harness().KillMonitor(); };
  // Freezing has to come before the kill: it is all that sets this cause apart from kill_monitor.
  const auto kill_frozen_monitor = [](WholeSuite& suite) {
    suite.harness().SetBehaviour(MonitorBehaviour::kFrozen);
    suite.harness().KillMonitor();
  };

  std::vector<Fault> faults = {
      {"NoSkinManager", without(L"yskinmgr.dll"), &Faults::RefusesToBeCreated},
      {"NoPageEngine", without(L"lmgui2.dll"), &Faults::HasNoWindow},
      {"NoProcessList", without(L"ysysopteng.dll"), &Faults::ListsOnlyProgramsThatStartLater},
      {"NoEventLibrary", without(L"yplinqn.dll"), &Faults::DoesWithoutTheRecord},
      {"NoDownloader", without(L"ytoolupd.dll"), &Faults::FailsItsSpeedTest},
      {"NoDetector", without(L"security\\vrxscan\\yfcdetect.dll"), &Faults::ChangesNothing},
      {"NoReportLibrary", without(L"ytallyx.dll"), &Faults::ChangesNothing},
      {"NoFloatResources", without(L"yfloatres.dll"), &Faults::ChangesNothing},
      {"NoDomainTransfer", without(L"lmtutil.dll"), &Faults::ChangesNothing},

      {"MonitorAbsentOrKilled", kill_monitor, &Faults::ShowsZerosUntilTheMonitorRecovers},
      {"MonitorKilledHoldingItsLock", kill_frozen_monitor,
       &Faults::ShowsZerosUntilTheMonitorRecovers},
      {"MonitorFrozen", monitor(MonitorBehaviour::kFrozen),
       &Faults::ShowsZerosUntilTheMonitorRecovers},
      {"MonitorPublishingGarbage", monitor(MonitorBehaviour::kGarbage),
       &Faults::ShowsZerosUntilTheMonitorRecovers},
      {"MonitorNeverAnswering", monitor(MonitorBehaviour::kDeaf),
       &Faults::CapsNothingUntilTheMonitorRecovers},
      {"GarbageInASpeedTest", monitor(MonitorBehaviour::kGarbage), &Faults::FailsItsSpeedTest},

      {"OptionalFilesEmpty", [](WholeSuite&) { WriteOptionalFiles(""); }, &Faults::ChangesNothing},
      {"OptionalFilesCorrupt", [](WholeSuite&) { WriteOptionalFiles(Noise(4 * kKb)); },
       &Faults::ChangesNothing},
  };

  const auto file = [](const wchar_t* path) {
    return [=](Damage damage) { DamageFile(path, damage); };
  };
  const auto damage_archive = [](Damage damage) {
    DeleteStageFile(L"data\\gamesdb_dc.dat");  // Else the archive is not opened.
    DamageFile(L"data\\gamemode.zip", damage);
  };
  // Each outcome has to hold for all three kinds of damage, so ten rows give thirty faults.
  const struct {
    std::string name;
    std::function<void(Damage)> damage;
    void (Faults::*outcome)();
  } data_files[] = {
      {"UserRecord", file(kRecordFile), &Faults::StartsANewRecord},
      {"SavedLine", file(L"data\\netuser.ini"), &Faults::MeasuresTheLineAnew},
      {"SpeedTestList", file(L"data\\speedtest.dat"), &Faults::MeasuresByTheFallbackAddress},
      {"Keys", DamageKeys, &Faults::MeasuresByTheFallbackAddress},
      {"ModeRules", file(L"data\\netmodeconfig.dat"), &Faults::HasModesThatCapNothing},
      {"GamesDatabase", file(L"data\\gamesdb_dc.dat"), &Faults::ChangesNothing},
      {"GamesArchive", damage_archive, &Faults::ChangesNothing},
      {"GameList", file(L"ressrc\\chs\\game.xml"), &Faults::ChangesNothing},
      {"IgnoreList", file(L"data\\rcmdsil.ini"), &Faults::ChangesNothing},
      {"Icon", file(L"data\\softicon\\softicon32\\60100002.png"),
       &Faults::AtMostComplainsOfTheIcon},
  };
  constexpr std::pair<const char*, Damage> kDamages[] = {
      {"Missing", Damage::kMissing}, {"Empty", Damage::kEmpty}, {"Corrupt", Damage::kCorrupt}};
  for (const auto& row : data_files) {
    for (const auto& kind : kDamages) {
      // The damage function is copied into the lambda because data_files is gone by the time the
      // tests run.
      const auto cause = [damage = row.damage, kind](WholeSuite&) { damage(kind.second); };
      faults.push_back({row.name + kind.first, cause, row.outcome});
    }
  }
  return faults;
}

// PrintToStringParamName builds the test's name from this, and finds it because it shares a
// namespace with Fault. The result ends in, for example, /UserRecordMissing.
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

INSTANTIATE_TEST_SUITE_P(, Faults, testing::ValuesIn(AllFaults()),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace test
