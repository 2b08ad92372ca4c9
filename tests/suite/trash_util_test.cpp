#include "suite/trash_util.h"

#include <atomic>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "common/files.h"
#include "common/thread.h"
#include "tests/support/planted_files.h"
#include "tests/support/registry_value.h"
#include "tests/support/stage.h"
#include "tests/support/waiting.h"

namespace {

constexpr wchar_t kSuiteKey[] = L"SOFTWARE\\Corvane\\AntiVirus";

TEST(TrashUtil, MakesItsDataFileAndKeepsTheSourceThere) {
  EXPECT_EQ(YTrashUtil::Instance().GetNetTabSource(), 0);
  EXPECT_EQ(test::ReadStageFile(L"ytrashud.dat"), "");
  EXPECT_TRUE(YTrashUtil::Instance().SetNetTabSource(2));
  EXPECT_EQ(test::ReadStageFile(L"ytrashud.dat"), "[common]\r\npelmora_newnet_tab_source=2\r\n");
  EXPECT_EQ(YTrashUtil::Instance().GetNetTabSource(), 2);
}

TEST(TrashUtil, OpensTheForumThroughTheInstalledTray) {
  EXPECT_EQ(GetTrayPath(), L"");
  test::MoveStageFile(L"vrxtray.exe", L"the suite\\vrxtray.exe");
  const test::ScopedRegistryValue folder{kSuiteKey, L"ProgramPath", test::StagePath(L"the suite")};

  EXPECT_EQ(YTrashUtil::Instance().OpenForumPage(), 0);
  ASSERT_TRUE(
      test::WaitUntil([] { return FileExists(test::StagePath(L"the suite\\opened_page.txt")); }));
  EXPECT_EQ(test::ReadStageFile(L"the suite\\opened_page.txt"),
            "http://127.0.0.1:47651/forum-6412-1.html");
  EXPECT_FALSE(FileExists(test::StagePath(L"usage_reports.txt")));
}

// Wine has no shell window, so no browser is really started.
TEST(TrashUtil, FallsBackToTheBrowserAndReportsHowThatWent) {
  test::DeleteStageFile(L"vrxtray.exe");
  const test::ScopedRegistryValue folder{kSuiteKey, L"ProgramPath", test::StagePath()};
  ASSERT_EQ(GetShellWindow(), nullptr);
  EXPECT_EQ(YTrashUtil::Instance().OpenForumPage(), -10);
  EXPECT_EQ(test::ReadStageFile(L"usage_reports.txt"),
            "pelmora_createprocess_by_svc from=1&ver=0.3&errcode=-10&cmdline="
            "\"C:\\Program Files\\Internet Explorer\\iexplore.exe\" "
            "http://localhost:47651/forum-6412-1.html\n");
}

// Without an install folder the tray would be found by its name alone: its answer 0 would say so.
TEST(TrashUtil, StartsNoTrayThatWasNotInstalled) {
  const test::PlantedFiles planted{{}, {L"vrxtray.exe"}};
  EXPECT_EQ(YTrashUtil::Instance().OpenForumPage(), -10);
  EXPECT_THAT(planted.Marks(), testing::IsEmpty());
}

// Clicks on two panels' forum links may read the folder at the same moment.
TEST(TrashUtil, ReadsTheInstallFolderOnceAmongThreads) {
  const test::ScopedRegistryValue folder{kSuiteKey, L"ProgramPath", test::StagePath(L"the suite")};
  const std::wstring expected = test::StagePath(L"the suite") + L"\\";
  constexpr int kThreads = 8;
  constexpr int kReads = 200;
  std::atomic<int> wrong = 0;
  std::vector<UniqueHandle> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.push_back(StartThread([&] {
      for (int read = 0; read < kReads; ++read) wrong += GetSuiteInstallFolder() != expected;
      return 0u;
    }));
  }
  for (UniqueHandle& thread : threads) JoinThread(thread);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
