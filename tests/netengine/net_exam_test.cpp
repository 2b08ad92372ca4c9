/*
 * Checks the rows kept for running processes, the order of calls into the process list library,
 * and the caps saved at Stop. A fake process list supplies the processes, notes each call by name
 * and can run a test's code in the middle of one. Rows arrive in two ways, by a reload of the
 * whole list and by single reports through OnProcessChange, and the tests play the two against
 * each other.
 */
#include "netengine/net_exam.h"

#include <gmock/gmock.h>

#include "netengine/soft_info.h"
#include "tests/support/fake_process_list.h"
#include "tests/support/stage.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr uint32_t kPid = test::FakeProcessList::kUnusedPids;

class NetExam : public testing::Test {
 protected:
  // No real process may find its way into the rows.
  NetExam() { test::DeleteStageFile(L"yplinqn.dll"); }

  void Reload() {
    // RefreshAsync only begins the reload. StopRefresh returns once it is done, so the rows can be
    // read right after.
    ASSERT_TRUE(core_.RefreshAsync());
    core_.StopRefresh();
  }

  void Report(uint32_t pid, const wchar_t* image_path) {
    YProcessRow row;
    row.image_path = image_path;
    core_.OnProcessChange(pid, row);
  }

  std::vector<YProcessRow> Rows() const {
    YNetExam::RowsCopy copy;
    core_.CopyRows(copy);
    return copy.rows;
  }

  std::vector<std::wstring> Paths() const {
    std::vector<std::wstring> paths;
    for (const YProcessRow& row : Rows()) paths.push_back(row.image_path);
    return paths;
  }

  test::FakeProcessList list_;
  YNetExam core_{{.process_list = test::FakeProcessList::GetInterface}};
};

TEST_F(NetExam, ReloadsTheRowsAndCallsTheLibraryInOrder) {
  EXPECT_FALSE(core_.RefreshAsync());
  list_.processes = {{kPid, L"a.exe"}, {kPid + 4, L""}};
  core_.Start();
  // The second Start must do nothing: the calls below hold a single "Prepare".
  core_.Start();
  Reload();
  // The process without a path is dropped. No listed process has pid 4, so a system row is added
  // for it; when the list names pid 4 itself, as below, that row is used instead.
  ASSERT_THAT(Paths(), ElementsAre(L"a.exe", L"system"));
  const YProcessRow system = Rows().back();
  EXPECT_EQ(system.pid, 4u);
  EXPECT_EQ(system.local_id, kSystemSoftwareId);
  EXPECT_TRUE(system.marked);
  EXPECT_FALSE(system.killable);

  list_.processes = {{4, L"kernel"}};
  Reload();
  EXPECT_THAT(Paths(), ElementsAre(L"kernel"));
  // An empty list is not believed, and the rows stay as they were.
  list_.processes = {};
  Reload();
  EXPECT_THAT(Paths(), ElementsAre(L"kernel"));

  core_.Stop();
  EXPECT_FALSE(core_.RefreshAsync());
  EXPECT_THAT(list_.calls,
              ElementsAre("Prepare", "SetFilter 0", "Enumerate", "SetFilter 0", "Enumerate",
                          "SetFilter 0", "Enumerate", "Finish", "Release"));
}

TEST_F(NetExam, KeepsOneRowForEachLiveProcess) {
  // The test's own process is certain to be running, while kPid is not, and a report for a process
  // that has ended makes no row.
  const uint32_t live = GetCurrentProcessId();
  Report(live, L"first.exe");
  Report(live, L"second.exe");
  Report(kPid, L"ended before it was identified.exe");
  EXPECT_THAT(Paths(), ElementsAre(L"second.exe"));
  core_.OnProcessExit(live, L"second.exe");
  EXPECT_THAT(Paths(), ElementsAre());
}

TEST_F(NetExam, AReloadDoesNotUndoWhatHappenedWhileItRan) {
  list_.processes = {{4, L"kernel"}, {kPid, L"ends.exe"}};
  // Runs inside the enumeration, whose list still names ends.exe and lacks starts.exe. The
  // finished reload must keep both later events.
  list_.on_call = [this](const std::string& call) {
    if (call != "Enumerate") return;
    core_.OnProcessExit(kPid, L"ends.exe");
    Report(GetCurrentProcessId(), L"starts.exe");
  };
  core_.Start();
  Reload();
  EXPECT_THAT(Paths(), ElementsAre(L"kernel", L"starts.exe"));
}

TEST_F(NetExam, RunsKillBatchesOneAtATimeAndStopWaitsForAllOfThem) {
  // Stretches every call, so that batches would mix in the record if two ran at once.
  list_.on_call = [](const std::string&) { Sleep(5); };
  core_.Start();
  constexpr uint32_t kBatches = 8;
  for (uint32_t i = 0; i < kBatches; ++i) {
    core_.TerminatePids({kPid + 4, GetCurrentProcessId(), kPid + 8});
  }
  core_.Stop();

  std::vector<std::string> expected;
  for (uint32_t i = 0; i < kBatches; ++i) {
    // The fake counts pids from kUnusedPids, so kPid + 4 reads as "Kill 4". The test's own process
    // was in each batch but must never be killed.
    expected.insert(expected.end(), {"Kill 4", "Kill 8", "EndKillBatch"});
  }
  expected.insert(expected.end(), {"Finish", "Release"});
  EXPECT_EQ(list_.calls, expected);
}

TEST_F(NetExam, SavesItsCapsAtStopButNothingWithoutAStart) {
  const std::string saved = "[pre]\r\nkey=home\r\n[speed]\r\nhome=5000\r\n";
  test::WriteStageFile(L"data\\netuser.ini", saved);
  core_.Stop();
  EXPECT_EQ(test::ReadStageFile(L"data\\netuser.ini"), saved);

  core_.Start();
  core_.SetDownloadLimit(2048, L"C:\\Kept.exe");
  core_.SetUploadLimit(4096, L"c:\\dropped.exe");
  // A limit of 0 takes the cap away, and the path finds it in spite of its other case.
  core_.SetUploadLimit(0, L"c:\\Dropped.exe");
  core_.Stop();
  const std::string file = test::ReadStageFile(L"data\\netuser.ini");
  EXPECT_THAT(file, HasSubstr("[download_limit]\r\nc:\\kept.exe=2048"));
  EXPECT_THAT(file, Not(HasSubstr("dropped")));
}

}  // namespace
