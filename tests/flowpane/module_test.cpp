// The built flowpane.dll with its real engine and pages, driven as a host drives it.

#include <algorithm>
#include <functional>
#include <utility>

#include <gmock/gmock.h>

#include "common/bundle.h"
#include "simulator/catalog/catalog.h"
#include "simulator/faults/hang.h"
#include "simulator/harness/harness.h"
#include "simulator/host_window/host_window.h"
#include "tests/support/debug_output.h"
#include "tests/support/resource_counts.h"
#include "tests/support/slots.h"
#include "tests/support/speed_test_list.h"
#include "tests/support/stage.h"
#include "tests/support/suite_records.h"
#include "tests/support/waiting.h"

namespace test {
namespace {

// Waits until the panel has sent `count` reports to the table.
bool AwaitReports(const std::string& table, int count) {
  return WaitUntil([&] {
    count -= std::ranges::count_if(
        TakeReports(), [&](const std::string& report) { return report.starts_with(table); });
    return count <= 0;
  });
}

// A shown panel shows itself once more when its engine arrives.
bool AwaitEngine() { return AwaitReports("pelmora_newnetteb_source", 2); }

// An object laid out by hand, as another compiler would.
struct ForeignObject {
  void* const* table;
  std::vector<std::wstring> calls = {};
};

int TEST_MEMBER_CALL ForeignInvoke(ForeignObject* self, IBundle* request, IBundle* reply,
                                   int reserved) {
  EXPECT_EQ(reserved, 0);
  self->calls.push_back(request->GetString(L"#func#", L""));
  return reply->SetString(L"CurrentTab", L"nettab");
}

void TEST_MEMBER_CALL ForeignOnNavigated(ForeignObject* self, int result, IBundle*) {
  self->calls.push_back(L"navigated " + std::to_wstring(result));
}

void TEST_MEMBER_CALL ForeignRelease(ForeignObject* self) { self->calls.push_back(L"released"); }

TEST(Module, KeepsTheSlotsOfItsInterfaces) {
  void* const host_table[] = {reinterpret_cast<void*>(ForeignInvoke)};
  void* const callback_table[] = {reinterpret_cast<void*>(ForeignOnNavigated),
                                  reinterpret_cast<void*>(ForeignRelease)};
  ForeignObject host{host_table};
  ForeignObject callback{callback_table};
  sim::HostWindow frame;
  frame.Show();
  const UniqueModule module{LoadLibraryW(L"flowpane.dll")};
  const void* tab = GetExport<void* (*)()>(module.get(), "GetYNetwebPanel")();
  const RECT bounds{0, 0, 310, 465};
  YBundle request;
  request.SetString(L"#func#", L"show");
  request.SetInt(L"show", 1);
  request.SetInt(L"fromnetworkspeed", 1);

  EXPECT_EQ(CallSlot<int>(tab, 0), 0);
  EXPECT_STREQ(CallSlot<const wchar_t*>(tab, 3), L"nettab");
  EXPECT_EQ(CallSlot<int>(tab, 1, &host, frame.window(), &bounds), 1);
  EXPECT_EQ(CallSlot<int>(tab, 5), 1);
  EXPECT_EQ((CallSlot<int, IBundle*, IBundle*>(tab, 7, &request, nullptr, &callback)), 1);
  ASSERT_TRUE(WaitUntil([&] { return frame.IsTabReady(); }));
  EXPECT_THAT(callback.calls, testing::ElementsAre(L"navigated 0", L"released"));
  EXPECT_EQ(CallSlot<int>(tab, 5), 0);

  CallSlot<void>(tab, 4, true);
  EXPECT_TRUE(IsWindowVisible(frame.tab_window()));
  CallSlot<void>(tab, 6, false);
  EXPECT_FALSE(IsWindowVisible(frame.tab_window()));
  EXPECT_THAT(host.calls, testing::ElementsAre(L"Show", L"GetCurrentTab"));

  EXPECT_EQ(CallSlot<int>(tab, 2), 1);
  EXPECT_FALSE(frame.tab_window());
  CallSlot<void>(tab, 8);
}

// The downloader runs, with caps saved for it in the user record.
std::string SavedCapsRecord() {
  return R"({"count":1,"netmode":2,"soft":[{"downspeed":200,"softid":)" +
         std::to_string(sim::kDownloaderId) + R"(,"upspeed":30}]})";
}

uint32_t StartWithSavedCaps(sim::Harness& harness) {
  harness.StartMonitor();
  PointSpeedTestAt(harness.port());
  const uint32_t pid = harness.StartProgram(L"heronget.exe", {900'000, 90'000});
  StoreRecord(SavedCapsRecord());
  return pid;
}

bool HasSavedCaps(sim::Harness& harness, uint32_t pid) {
  const sim::Rates caps = harness.CapsOf(pid);
  return caps.download == 200 * 1024 && caps.upload == 30 * 1024;
}

TEST(Module, MeasuresTheLineAppliesSavedCapsAndClosesOnAClick) {
  sim::Harness harness;
  const uint32_t pid = StartWithSavedCaps(harness);
  const std::string record = SavedCapsRecord();

  DebugOutput script_errors;
  sim::HostWindow host;
  ASSERT_TRUE(host.Open());
  // The mouse rests on the list from the start, as after the click that showed the panel: the list
  // holds still, and the saved caps go out with the refresh that lists the program once it leaves.
  RECT list{};
  GetWindowRect(host.tab_window(), &list);
  SetCursorPos((list.left + list.right) / 2, list.top + (list.bottom - list.top) * 2 / 3);
  EXPECT_TRUE(AwaitReports("pelmora_newnetteb_test action=0", 1));
  SetCursorPos(0, 0);
  EXPECT_TRUE(WaitUntil([&] { return HasSavedCaps(harness, pid); }));

  const LPARAM close_button = MAKELPARAM(298, 14);
  SendMessageW(host.tab_window(), WM_LBUTTONDOWN, 0, close_button);
  SendMessageW(host.tab_window(), WM_LBUTTONUP, 0, close_button);
  EXPECT_TRUE(host.closed());
  EXPECT_TRUE(AwaitReports("pelmora_newnetteb_limit", 1));

  StoreRecord("{}");
  host.DestroyTab();
  EXPECT_EQ(StoredRecord(), record);
  EXPECT_THAT(script_errors.Take(), testing::IsEmpty());
}

// A float window that gives the record only after Create stopped waiting for it is slow, not gone:
// the caps still reach the program, and the saved mode stays saved.
TEST(Module, TakesUpAUserRecordThatComesLate) {
  sim::Harness harness;
  const uint32_t pid = StartWithSavedCaps(harness);
  const std::string record = SavedCapsRecord();

  sim::HostWindow host;
  ASSERT_TRUE(SetEnvironmentVariableW(sim::kStallVariable, L"yplinqn"));
  const bool opened = host.Open();
  SetEnvironmentVariableW(sim::kStallVariable, nullptr);
  ASSERT_TRUE(opened);
  EXPECT_TRUE(WaitUntil([&] { return HasSavedCaps(harness, pid); }));

  StoreRecord("{}");
  host.DestroyTab();
  EXPECT_EQ(StoredRecord(), record);
}

TEST(Module, CanBeDestroyedAtAnyMomentAndLeavesNothingBehind) {
  sim::Harness harness;
  harness.StartMonitor();
  PointSpeedTestAt(harness.port());
  sim::HostWindow host;
  const std::function<bool()> moments[] = {
      [] { return true; }, [&] { return WaitUntil([&] { return host.IsTabReady(); }); },
      [&] {
        const auto testing_speed = [&] { return KillTimer(host.tab_window(), 1000); };
        return AwaitEngine() && WaitUntil(testing_speed);
      }};
  const auto run = [&] {
    for (const auto& await_moment : moments) {
      // Only a machine that knows no network yet is measured unasked.
      DeleteFileW(StagePath(L"data\\netuser.ini").c_str());
      TakeReports();
      EXPECT_TRUE(host.Open() && await_moment());
      host.DestroyTab();
      EXPECT_FALSE(host.tab_window());
      EXPECT_FALSE(FindWindowW(nullptr, L"speedlimittip"));
      PumpMessages();
    }
  };
  // The last panel's workers let go of the suite on threads of their own, which end once done: a
  // count may find one still at work, so the later counts are waited for to come down.
  const auto counts = [] { return std::pair{CountKernelHandles(), CountGdiObjects()}; };

  run();
  const auto after_warm_up = counts();
  run();
  auto after_again = counts();
  EXPECT_TRUE(WaitUntil([&] {
    after_again = counts();
    return after_again.first <= after_warm_up.first && after_again.second <= after_warm_up.second;
  })) << "handles "
      << after_warm_up.first << " -> " << after_again.first << ", GDI objects "
      << after_warm_up.second << " -> " << after_again.second;

  // Once the last panel's workers have let go of the suite.
  host.UnloadModule();
  EXPECT_TRUE(WaitUntil([] { return !GetModuleHandleW(L"flowpane.dll"); }));
  EXPECT_TRUE(host.Open() && WaitUntil([&] { return host.IsTabReady(); }));
}

// What the panels took of the suite goes with the last of them, on the host's thread: also while
// a downloader that never answers keeps the module loaded, so that its last thread, which unloads
// the module, has nothing left to give back.
TEST(Module, GivesTheSuiteBackWithTheLastPanel) {
  sim::Harness harness;
  harness.StartMonitor();
  PointSpeedTestAt(harness.port());
  DeleteFileW(StagePath(L"data\\netuser.ini").c_str());
  ASSERT_TRUE(SetEnvironmentVariableW(sim::kHangVariable, L"ytoolupd"));
  sim::HostWindow first;
  sim::HostWindow second;
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(first.Open() && WaitUntil([&] { return first.IsTabReady(); }));
    ASSERT_TRUE(WaitUntil([] { return GetModuleHandleW(L"ytoolupd.dll") != nullptr; }));
    ASSERT_TRUE(second.Open() && WaitUntil([&] { return second.IsTabReady(); }));
    first.DestroyTab();
    EXPECT_TRUE(GetModuleHandleW(L"yskinmgr.dll")) << "round " << round;
    second.DestroyTab();
    EXPECT_FALSE(GetModuleHandleW(L"yskinmgr.dll")) << "round " << round;
  }
  first.UnloadModule();
  second.UnloadModule();
  EXPECT_TRUE(GetModuleHandleW(L"flowpane.dll"));
  EXPECT_FALSE(GetModuleHandleW(L"yskinmgr.dll"));
}

TEST(Module, RunsInTheSuitesMainProgramUntilItIsClosed) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  ASSERT_TRUE(CreateProcessW(StagePath(L"zelmain.exe").c_str(), nullptr, nullptr, nullptr, FALSE, 0,
                             nullptr, nullptr, &startup, &started));
  const UniqueHandle process{started.hProcess};
  const UniqueHandle thread{started.hThread};
  EXPECT_TRUE(AwaitEngine());

  PostMessageW(FindWindowW(nullptr, L"flowpane"), WM_CLOSE, 0, 0);
  DWORD exit_code = STILL_ACTIVE;
  WaitForSingleObject(process.get(), kPatienceMs);
  GetExitCodeProcess(process.get(), &exit_code);
  TerminateProcess(process.get(), EXIT_FAILURE);
  EXPECT_EQ(exit_code, 0u);
  EXPECT_EQ(StoredRecord(), R"({"count":0,"netmode":2})");
}

TEST(Module, CreateFailsWithAnErrorCodeWithoutTheSkinManager) {
  DeleteStageFile(L"yskinmgr.dll");
  sim::HostWindow host;
  ASSERT_TRUE(host.LoadTab());
  EXPECT_FALSE(host.CreateTab());
  EXPECT_EQ(GetLastError(), DWORD{ERROR_MOD_NOT_FOUND});
  EXPECT_FALSE(host.tab_window());

  host.tab()->Activate(true);
  EXPECT_EQ(host.tab()->Destroy(), 1);
  EXPECT_EQ(StoredRecord(), "");
}

TEST(Module, CarriesOnWithoutThePageEngine) {
  DeleteStageFile(L"lmgui2.dll");
  sim::HostWindow host;
  ASSERT_TRUE(host.Open());
  EXPECT_FALSE(host.tab_window());
  YBundle request;
  EXPECT_EQ(host.tab()->Navigate(&request, nullptr, nullptr), 1);
  host.Hide();
  EXPECT_TRUE(AwaitReports("pelmora_newnetteb_limit", 1));
}

TEST(Module, CarriesOnWithoutTheSuitesOtherLibraries) {
  for (const wchar_t* library : {L"yplinqn.dll", L"ytallyx.dll", L"ysysopteng.dll", L"ytoolupd.dll",
                                 L"yfloatres.dll", L"security\\vrxscan\\yfcdetect.dll"}) {
    DeleteStageFile(library);
  }
  sim::HostWindow host;
  ASSERT_TRUE(host.Open());
  MSG engine_ready{};
  const ULONGLONG deadline = GetTickCount64() + kPatienceMs;
  while (engine_ready.message != 1029 && GetTickCount64() < deadline) {
    // Bounded, so that the deadline holds while no message comes.
    constexpr DWORD kLongestQuietMs = 100;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kLongestQuietMs, QS_ALLINPUT);
    while (engine_ready.message != 1029 && PeekMessageW(&engine_ready, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageW(&engine_ready);
    }
  }
  EXPECT_EQ(engine_ready.message, 1029u);
  EXPECT_TRUE(host.IsTabReady());
  EXPECT_TRUE(IsWindowVisible(host.tab_window()));
}

}  // namespace
}  // namespace test
