#include "suite/launch/interactive_start.h"

#include <functional>

#include <gtest/gtest.h>

#include "suite/launch/windows_launcher.h"
#include "tests/support/stage.h"
#include "tests/support/waiting.h"

namespace {

using Account = ILauncher::Account;

// An elevated user on Windows 7, until a case says otherwise.
struct FakeLauncher final : ILauncher {
  std::optional<OsVersion> Version() override { return version; }
  Account OwnAccount() override { return account; }
  Account AccountOf(DWORD pid) override {
    return pid == 11 ? Account::kLocalSystem : Account::kOther;
  }
  std::optional<DWORD> FirstActiveSession() override { return session; }
  std::vector<Process> Processes() override {
    return {{10, L"other.exe", 2},
            {11, L"explorer.exe", 2},
            {12, L"explorer.exe", 1},
            {13, L"EXPLORER.EXE", 2},
            {14, L"explorer.exe", 0}};
  }
  std::optional<DWORD> ShellProcessId() override { return shell; }
  bool CanOpen(DWORD) override { return shell_opens; }
  void EnableIncreaseQuotaPrivilege() override {}

  bool EnableSecondaryLogonService() override {
    calls += "enable ";
    if (service_can_change) error = ERROR_SUCCESS;
    return service_can_change;
  }

  DWORD Start(std::wstring) override { return Note("plain"); }
  DWORD StartAsUserOf(DWORD pid, std::wstring) override {
    return Note("user" + std::to_string(pid));
  }
  DWORD StartWithTokenOf(DWORD pid, std::wstring) override {
    return Note("token" + std::to_string(pid));
  }

  DWORD Note(const std::string& call) {
    calls += call + ' ';
    return error;
  }

  FakeLauncher& AsSystem(std::optional<DWORD> active) {
    account = Account::kLocalSystem;
    session = active;
    return *this;
  }

  std::optional<OsVersion> version = OsVersion{2, true, {6, 1}, {}};
  Account account = Account::kOther;
  std::optional<DWORD> session;
  std::optional<DWORD> shell = 20;
  bool shell_opens = true;
  bool service_can_change = true;
  DWORD error = ERROR_SUCCESS;
  std::string calls;
};

TEST(InteractiveStart, PicksItsWayAndAnswersHowItWent) {
  using Fake = FakeLauncher&;
  const struct {
    std::function<void(Fake)> arrange;
    int result;
    const char* calls;
  } cases[] = {
      {[](Fake) {}, 0, "token20 "},
      {[](Fake f) { f.error = ERROR_ACCESS_DENIED; }, -14, "token20 "},
      {[](Fake f) { f.error = 1058; }, 0, "token20 enable token20 "},
      {[](Fake f) { f.error = 1058, f.service_can_change = false; }, -14, "token20 enable "},
      {[](Fake f) { f.shell.reset(); }, -10, ""},
      {[](Fake f) { f.shell = 0; }, -11, ""},
      {[](Fake f) { f.shell_opens = false; }, -13, ""},
      {[](Fake f) { f.version.reset(); }, -12, ""},
      {[](Fake f) { f.version->reported.major = 5; }, 0, "plain "},
      {[](Fake f) { f.version->reported.major = 5, f.error = 2; }, -14, "plain "},
      {[](Fake f) { f.account = Account::kNoToken; }, -7, ""},
      {[](Fake f) { f.account = Account::kUnreadable; }, -8, ""},
      {[](Fake f) { f.AsSystem(2); }, 0, "user13 "},
      {[](Fake f) { f.AsSystem(2).error = 5; }, -14, "user13 "},
      {[](Fake f) { f.AsSystem({}); }, 0, "user12 "},
      {[](Fake f) { f.AsSystem({}).version->reported.major = 5; }, 0, "user14 "},
      {[](Fake f) { f.AsSystem(3); }, -3, ""},
  };
  for (int row = 0; const auto& [arrange, result, calls] : cases) {
    FakeLauncher launcher;
    arrange(launcher);
    EXPECT_EQ(StartForDesktopUser(launcher, L"x"), result) << "row " << row;
    EXPECT_EQ(launcher.calls, calls) << "row " << row;
    ++row;
  }
}

TEST(WindowsLauncher, StartsARealProgramInEachWay) {
  const std::wstring quoted = L'"' + test::StagePath(L"vrxtray.exe") + L'"';
  const std::wstring command = MakeCommandLine(quoted, L"/aurl:x");
  ASSERT_EQ(command, quoted + L" /aurl:x");
  const auto ran = [](DWORD error) {
    return error == ERROR_SUCCESS &&
           test::WaitUntil([] { return DeleteFileW(test::StagePath(L"opened_page.txt").c_str()); });
  };

  WindowsLauncher launcher;
  EXPECT_EQ(launcher.OwnAccount(), Account::kOther);
  EXPECT_TRUE(ran(launcher.Start(command)));
  EXPECT_TRUE(ran(launcher.StartAsUserOf(GetCurrentProcessId(), command)));
  EXPECT_TRUE(ran(launcher.StartWithTokenOf(GetCurrentProcessId(), command)));

  EXPECT_NE(launcher.Start(MakeCommandLine(L"no such.exe", nullptr)), DWORD{ERROR_SUCCESS});
  EXPECT_EQ(launcher.StartAsUserOf(0, command), DWORD{ERROR_NO_TOKEN});
}

}  // namespace
