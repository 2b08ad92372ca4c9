#include <algorithm>
#include <string>
#include <utility>

#include "common/files.h"
#include "common/scope_exit.h"
#include "simulator/faults/hang.h"
#include "tests/flowpane/support/panel_fixture.h"
#include "tests/support/registry_value.h"
#include "tests/support/resource_counts.h"
#include "tests/support/stage.h"
#include "tests/support/suite_records.h"

namespace test {
namespace {

using ScriptMethods = PanelFixture;

TEST_F(ScriptMethods, AnswerThePagesQuestions) {
  engine.totals = {0x1'0000'0007, 9};
  engine.Add(7, {Process(70, 0)}).download_cap = 300 * 1024 + 1023;
  engine.Add(8, {Process(80, 0), Process(81, 0, 0, false)});
  engine.Add(1, {Process(10, 9000, 0, false), Process(11, 3072, 1024)});
  Open();

  const std::pair<const char*, const char*> cases[] = {
      {"CppGetDownloadSpeed()", "7"},
      {"CppGetBandwidth()", "4194304"},
      {"CppIsSoftCanClose(7)", "true"},
      {"CppIsSoftCanClose(8)", "false"},
      {"CppIsSoftCanClose(404)", "false"},
      {"CppGetSoftLimitSpeed(7)", "300"},
      {"CppGetSoftLimitSpeed(404)", "0"},
      {"CppGetSoftName(7)", "P7"},
      {"CppGetSoftName(404)", ""},
      {"SvgGetSrcPathBySoftID(61000093)", "res:///nettab_system_soft_icon.png"},
      {"SvgGetSrcPathBySoftID(1)", "res:///nettab_other_soft_icon.png"},
      {"SvgGetSrcPathBySoftID()", "res:///nettab_defaul_icon.png"},
      {"SvgGetGetSubItemInfo(1, 8).len()", "0"},
      {"SvgGetGetSubItemInfo(1, 61000093).len()", "0"},
  };
  for (const auto& [call, answer] : cases) EXPECT_EQ(Call(call), answer) << call;

  EXPECT_EQ(Evaluate(R"(Join(NPWnd().SvgGetGetSubItemInfo(1, 1).map(@(p) Join(
                [p.softid, p.softname, p.reves, p.sends, p.isKillable, p.proID], " ")), "; "))"),
            "11 p11.exe 3 1 1 11; 10 p10.exe 8 0 0 10");
}

TEST_F(ScriptMethods, UseTheProgramsInTheInstallFolder) {
  Open();
  WriteStageFile(L"feedbackwin.exe", "");
  ASSERT_TRUE(SetCurrentDirectoryW(StagePath().c_str()));
  EXPECT_EQ(Evaluate("CppIsFeedbackExists()"), "false") << "without an install folder";
  DeleteStageFile(L"feedbackwin.exe");

  const ScopedRegistryValue install{L"SOFTWARE\\corvane\\antivirus", L"ProgramPath",
                                    StagePath(L"installed")};
  EXPECT_EQ(Evaluate("CppIsFeedbackExists()"), "false");
  WriteStageFile(L"installed\\feedbackwin.exe", "");
  EXPECT_EQ(Evaluate("CppIsFeedbackExists()"), "true");

  CopyStageFile(L"vrxtray.exe", L"installed\\vrxtray.exe");
  Call("CppOpenPelmoraBBS()");
  EXPECT_TRUE(WaitUntil([] { return FileExists(StagePath(L"installed\\opened_page.txt")); }));
}

// Without the tray the forum's address goes through the domain helper, which may never answer.
TEST_F(ScriptMethods, OpenTheForumWithoutTheTrayOnAThreadOfItsOwn) {
  Open();
  DeleteStageFile(L"vrxtray.exe");
  Call("CppOpenPelmoraBBS()");
  // Read as the report library writes it, shared: a reader holding the file alone would make the
  // report that it waits for fail to open the file.
  EXPECT_TRUE(WaitUntil([] {
    return std::ranges::any_of(TakeReports(), [](const std::string& report) {
      return report.find("forum-6412-1.html") != std::string::npos;
    });
  }));
}

TEST_F(ScriptMethods, OpenTheForumWithoutWaitingForTheDomainHelper) {
  Open();
  DeleteStageFile(L"vrxtray.exe");
  // Where the helper is looked for.
  const ScopedRegistryValue install{L"SOFTWARE\\Corvane\\AntiVirus", L"ProgramPath", StagePath()};
  ASSERT_TRUE(SetEnvironmentVariableW(sim::kHangVariable, L"lmtutil"));
  Call("CppOpenPelmoraBBS()");
  // The helper hangs as soon as it is loaded; nothing that this process ends with is used there.
  EXPECT_TRUE(WaitUntil([] { return GetModuleHandleW(L"lmtutil.dll") != nullptr; }));
  EXPECT_EQ(Call("CppGetSoftName(404)"), "");

  // One page at a time: clicks while it is on its way open none, and add no thread.
  const int threads = CountThreads();
  constexpr int kClicks = 20;
  for (int click = 0; click < kClicks; ++click) Call("CppOpenPelmoraBBS()");
  EXPECT_LE(CountThreads(), threads);
}

// Busy is not stuck: a click while the last panel's domain helper is still being let go of, slowly,
// opens the page once the helper answers.
TEST_F(ScriptMethods, OpenTheForumWhileTheDomainHelperIsLetGoOf) {
  const auto forum_opened = [] {
    return std::ranges::any_of(TakeReports(), [](const std::string& report) {
      return report.find("forum-6412-1.html") != std::string::npos;
    });
  };
  Open();
  DeleteStageFile(L"vrxtray.exe");
  const ScopedRegistryValue install{L"SOFTWARE\\Corvane\\AntiVirus", L"ProgramPath", StagePath()};
  Call("CppOpenPelmoraBBS()");
  ASSERT_TRUE(WaitUntil(forum_opened));

  const ScopeExit answer{[] { SetEnvironmentVariableW(sim::kStallVariable, nullptr); }};
  ASSERT_TRUE(SetEnvironmentVariableW(sim::kStallVariable, L"lmtutil"));
  Close();  // The last panel: its helper is let go of on the forum's worker.
  Open();
  Call("CppOpenPelmoraBBS()");
  ASSERT_TRUE(SetEnvironmentVariableW(sim::kStallVariable, nullptr));
  EXPECT_TRUE(WaitUntil(forum_opened));
}

TEST_F(ScriptMethods, SetReportAndKeepTheMode) {
  const struct {
    std::string word;
    std::string mode;
    std::string codes;
    std::string shown;
  } cases[] = {{"download", "3", "firstmode=1&lastmode=4", "download"},
               {"Game", "2", "firstmode=4&lastmode=1", "internet"},
               {"game", "1", "firstmode=1&lastmode=3", "game"},
               {"video", "4", "firstmode=3&lastmode=2", "video"}};
  Open();
  for (const auto& [word, mode, codes, shown] : cases) {
    Call("CppSetNetMode(\"" + word + "\")");
    EXPECT_THAT(engine.TakeCalls(), ElementsAre("SetMode(" + mode + ")"));
    EXPECT_THAT(TakeSentReports(),
                ElementsAre("pelmora_newnetteb_mode " + codes + "&action=1&version=1"));
    EXPECT_THAT(PageCalls(), ElementsAre("sqsu_EmptyList(0)"));
    panel->Activate(true);
    EXPECT_THAT(PageCalls(), Contains("Cpp2SqSetNetMode(" + shown + ")"));
    Forget();
  }
}

TEST_F(ScriptMethods, SendTheUserOnAndSetTheRestoreFlag) {
  Open();
  EXPECT_EQ(panel->GetRestoreFlag(), 1);
  Call("CppOnFeedback()");
  EXPECT_EQ(panel->GetRestoreFlag(), 0);
  EXPECT_TRUE(IsWindowVisible(host.feedback_window()));
  Call("CppClickClose()");
  EXPECT_EQ(panel->GetRestoreFlag(), 1);
  EXPECT_TRUE(host.closed());
  EXPECT_THAT(host.TakeCommands(),
              ElementsAre(sim::HostCommand{L"Feedback", L"nettab"}, sim::HostCommand{L"Close"}));

  Call("CppCppOnToolBox()");
  EXPECT_EQ(panel->GetRestoreFlag(), 0);
  const auto tool_box = [] { return FindWindowW(nullptr, L"Tool box /tool:from:3"); };
  ASSERT_TRUE(WaitUntil(tool_box));
  PostMessageW(tool_box(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !tool_box(); }));

  panel->Activate(true);
  EXPECT_EQ(panel->GetRestoreFlag(), 1);
}

}  // namespace
}  // namespace test
