#include "suite/launch/interactive_start.h"

#include "common/text.h"

namespace {

using Account = ILauncher::Account;

// Vista brought elevation, and moved the first user out of the services' session 0.
bool IsVistaOrLater(const std::optional<OsVersion>& version) {
  constexpr DWORD kVistaMajor = 6;
  return version && version->platform == VER_PLATFORM_WIN32_NT &&
         version->reported.major >= kVistaMajor;
}

StartResult ResultOf(DWORD error) { return error == ERROR_SUCCESS ? kStarted : kStartFailed; }

DWORD GetActiveSessionId(ILauncher& launcher) {
  return launcher.FirstActiveSession().value_or(IsVistaOrLater(launcher.Version()) ? 1 : 0);
}

std::optional<DWORD> FindUserShellInSession(ILauncher& launcher, DWORD session) {
  for (const ILauncher::Process& process : launcher.Processes()) {
    if (EqualsIgnoringCase(process.name, L"explorer.exe") && process.session == session &&
        launcher.AccountOf(process.pid) == Account::kOther) {
      return process.pid;
    }
  }
  return std::nullopt;
}

StartResult StartFromService(ILauncher& launcher, const std::wstring& command_line) {
  const auto shell = FindUserShellInSession(launcher, GetActiveSessionId(launcher));
  return shell ? ResultOf(launcher.StartAsUserOf(*shell, command_line)) : kNoUserShell;
}

StartResult StartUnelevated(ILauncher& launcher, const std::wstring& command_line) {
  launcher.EnableIncreaseQuotaPrivilege();
  const auto shell = launcher.ShellProcessId();
  if (!shell) return kNoShellWindow;
  if (*shell == 0) return kNoShellProcessId;
  if (!launcher.CanOpen(*shell)) return kShellNotOpened;

  DWORD error = launcher.StartWithTokenOf(*shell, command_line);
  if (error == ERROR_SERVICE_DISABLED && launcher.EnableSecondaryLogonService()) {
    error = launcher.StartWithTokenOf(*shell, command_line);
  }
  return ResultOf(error);
}

}  // namespace

std::wstring MakeCommandLine(const std::wstring& path, const wchar_t* arguments) {
  std::wstring command_line = path.starts_with(L'"') ? path : L'"' + path + L'"';
  if (arguments) command_line.append(L" ").append(arguments);
  return command_line;
}

StartResult StartForDesktopUser(ILauncher& launcher, const std::wstring& command_line) {
  const Account account = launcher.OwnAccount();
  if (account == Account::kNoToken) return kNoOwnToken;
  if (account == Account::kUnreadable) return kNoOwnUser;
  if (account == Account::kLocalSystem) return StartFromService(launcher, command_line);

  const auto version = launcher.Version();
  if (!version) return kNoOsVersion;
  return IsVistaOrLater(version) ? StartUnelevated(launcher, command_line)
                                 : ResultOf(launcher.Start(command_line));
}
