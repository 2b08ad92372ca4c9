// The panel in a suite where a library is slow: it answers in the end, and whatever was asked of it
// meanwhile, by any panel, is carried out then.

#include <windows.h>

#include "common/scope_exit.h"
#include "simulator/faults/hang.h"
#include "tests/support/stage.h"
#include "tests/support/suite_records.h"
#include "tests/system/system_test.h"

namespace test {
namespace {

constexpr char kRecord[] = R"({"count":1,"netmode":2,"soft":[)"
                           R"({"downspeed":700,"softid":60100002,"upspeed":30}]})";
constexpr sim::Rates kSavedCaps{700 * kKb, 30 * kKb};
constexpr sim::Rates kDownloaderRates{500 * kKb, 20 * kKb};

using SlowLibrary = SystemTest;

// The panel that goes gives up its last call inside the process list; the one that comes next
// opens the list behind that call. Once the library answers, that panel lists the programs that
// were running all along, and gives them their saved caps.
TEST_F(SlowLibrary, APanelMadeWhileTheProcessListIsStuckListsTheRunningProgramsOnceItAnswers) {
  RememberLineSpeed();
  const uint32_t downloader = harness().StartProgram(L"heronget.exe", kDownloaderRates);
  ASSERT_TRUE(OpenPanel() && AwaitTraffic());

  ASSERT_TRUE(SetEnvironmentVariableW(sim::kStallVariable, L"ysysopteng"));
  const ScopeExit answer{[] { SetEnvironmentVariableW(sim::kStallVariable, nullptr); }};
  host().DestroyTab();
  StoreRecord(kRecord);
  // The line is measured anew, which shows when the next panel's engine has started.
  DeleteStageFile(L"data\\netuser.ini");
  ASSERT_TRUE(host().Open());
  ASSERT_TRUE(Eventually([&] { return panel().IsListMasked(); }));

  SetEnvironmentVariableW(sim::kStallVariable, nullptr);
  EXPECT_TRUE(AwaitCaps(downloader, kSavedCaps));
  EXPECT_TRUE(AwaitTraffic());
  ClosePanel();
}

}  // namespace
}  // namespace test
