// The panel in a suite where one library never answers, in any call that the panel makes of it.
// The host must come through its whole round with the panel, and stay responsive throughout; the
// hung library may cost its own feature and nothing else.

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "common/thread.h"
#include "common/win/handles.h"
#include "simulator/faults/hang.h"
#include "tests/support/suite_records.h"
#include "tests/support/waiting.h"
#include "tests/system/system_test.h"

namespace test {
namespace {

// The video mode, and caps for the downloader and for a program that does not run.
constexpr char kRecord[] = R"({"count":2,"netmode":4,"soft":[)"
                           R"({"downspeed":700,"softid":60100002,"upspeed":30},)"
                           R"({"downspeed":90,"softid":60100009,"upspeed":0}]})";
constexpr sim::Rates kSavedCaps{700 * kKb, 30 * kKb};
constexpr sim::Rates kDownloaderRates{500 * kKb, 20 * kKb};

// Watches the host's window thread from a thread of its own. A window thread that leaves a message
// unanswered for longer than any of the host's calls may hold it counts as hung; one that stays
// hung ends the whole test, which would otherwise wait for good.
class Watchdog {
 public:
  // A call of the host waits for the suite's libraries a second at most, all of them together
  // (docs/embedding.md). The rest is for a lane that shares its cores with others.
  static constexpr DWORD kLoadedLaneMs = 2000;
  static constexpr DWORD kAnswerMs = kGiveUpThreadMs + kLoadedLaneMs;
  static constexpr DWORD kGiveUpMs = 60'000;

  explicit Watchdog(HWND window) : window_(window) {
    stop_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    thread_.reset(CreateThread(nullptr, 0, &Watchdog::Run, this, 0, nullptr));
  }
  ~Watchdog() {
    SetEvent(stop_.get());
    WaitForSingleObject(thread_.get(), INFINITE);
  }

  int unanswered() const { return unanswered_; }

 private:
  static constexpr DWORD kPingPeriodMs = 200;

  static DWORD WINAPI Run(void* self) {
    auto& watchdog = *static_cast<Watchdog*>(self);
    ULONGLONG hung_since = 0;
    while (WaitForSingleObject(watchdog.stop_.get(), kPingPeriodMs) == WAIT_TIMEOUT) {
      DWORD_PTR answer = 0;
      if (SendMessageTimeoutW(watchdog.window_, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerMs, &answer)) {
        hung_since = 0;
        continue;
      }
      ++watchdog.unanswered_;
      if (!hung_since) hung_since = GetTickCount64();
      if (GetTickCount64() - hung_since > kGiveUpMs) {
        std::fputs("The host's window thread hangs for good\n", stderr);
        std::fflush(stderr);
        TerminateProcess(GetCurrentProcess(), 3);
      }
    }
    return 0;
  }

  const HWND window_;
  UniqueHandle stop_;
  UniqueHandle thread_;
  std::atomic<int> unanswered_ = 0;
};

class HungLibraries;

struct HungLibrary {
  std::string name;
  const wchar_t* library;        // As the hang switch names it.
  void (HungLibraries::*use)();  // With the panel shown: what still works.
};

class HungLibraries : public SystemTest, public testing::WithParamInterface<HungLibrary> {
 public:
  void ChangesNothing() {
    ASSERT_TRUE(AwaitTraffic());
    EXPECT_EQ(panel().ShownMode(), layout::Tab::kVideo);
    EXPECT_TRUE(AwaitCaps(downloader_, kSavedCaps));
  }

  // A program that starts has the detector asked about it.
  void ChangesNothingAfterANewProgram() {
    harness().StartProgram(L"mistdrive.exe", kDownloaderRates);
    ChangesNothing();
  }

  // Without the list of running processes, only those that start later are seen.
  void ListsOnlyProgramsThatStartLater() {
    const uint32_t pid = harness().StartProgram(L"heronget.exe", kDownloaderRates);
    EXPECT_TRUE(AwaitTraffic());
    EXPECT_TRUE(AwaitCaps(pid, kSavedCaps));
  }

  void FailsItsSpeedTest() {
    ChangesNothing();
    panel().Click(layout::kSpeedTestButton);
    EXPECT_TRUE(Eventually([&] { return panel().IsOffLine(); }));
  }

  // The user's choices are still saved.
  void SendsNoReports() {
    ChangesNothing();
    ChooseMode(layout::Tab::kGame);
    ASSERT_TRUE(Eventually([&] { return panel().ShownMode() == layout::Tab::kGame; }));
    record_ = R"({"count":2,"netmode":1,"soft":[)"
              R"({"downspeed":700,"softid":60100002,"upspeed":30},)"
              R"({"downspeed":90,"softid":60100009,"upspeed":0}]})";
    EXPECT_EQ(CountReports("pelmora_newnetteb"), 0);
  }

  // The record that the event library carries is neither read nor saved.
  void DoesWithoutTheRecord() {
    ASSERT_TRUE(AwaitTraffic());
    EXPECT_EQ(panel().ShownMode(), layout::Tab::kInternet);
    ChooseMode(layout::Tab::kVideo);
    EXPECT_TRUE(AwaitCaps(downloader_, {.download = PercentOfLine(20)}));
  }

 protected:
  void SetUp() override {
    RememberLineSpeed();
    StoreRecord(kRecord);
    downloader_ = harness().StartProgram(L"heronget.exe", kDownloaderRates);
  }

  void TearDown() override {
    SystemTest::TearDown();
    SetEnvironmentVariableW(sim::kHangVariable, nullptr);
  }

  uint32_t downloader_ = 0;
  std::string record_ = kRecord;
};

TEST_P(HungLibraries, CostOnlyTheirOwnFeature) {
  ASSERT_TRUE(SetEnvironmentVariableW(sim::kHangVariable, GetParam().library));
  const Watchdog watchdog{host().window()};

  ASSERT_TRUE(host().Open());
  ASSERT_TRUE(Eventually([&] { return host().IsTabReady(); }));
  ASSERT_NO_FATAL_FAILURE((this->*GetParam().use)());

  // Another of the suite's tabs, and back.
  host().SelectTab(L"othertab");
  host().SelectTab(kNetworkTabName);
  host().Hide();
  host().DestroyTab();
  host().UnloadModule();
  PumpMessages();

  EXPECT_EQ(watchdog.unanswered(), 0);
  EXPECT_EQ(StoredRecord(), record_);
}

std::vector<HungLibrary> AllHungLibraries() {
  return {
      {"ProcessList", L"ysysopteng", &HungLibraries::ListsOnlyProgramsThatStartLater},
      {"Downloader", L"ytoolupd", &HungLibraries::FailsItsSpeedTest},
      {"Detector", L"yfcdetect", &HungLibraries::ChangesNothingAfterANewProgram},
      {"DomainTransfer", L"lmtutil", &HungLibraries::ChangesNothing},
      {"EventLibrary", L"yplinqn", &HungLibraries::DoesWithoutTheRecord},
      {"ReportLibrary", L"ytallyx", &HungLibraries::SendsNoReports},
  };
}

void PrintTo(const HungLibrary& row, std::ostream* out) { *out << row.name; }

INSTANTIATE_TEST_SUITE_P(, HungLibraries, testing::ValuesIn(AllHungLibraries()),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace test
