#include "suite/launch/windows_launcher.h"

#include <wtsapi32.h>

#include <span>

#include "common/library_search.h"
#include "common/win/handles.h"
#include "common/win/processes.h"

namespace {

using Account = ILauncher::Account;
using UniqueService = UniqueResource<SC_HANDLE, CloseServiceHandle>;

constexpr DWORD kPrimaryTokenAccess = TOKEN_QUERY | TOKEN_DUPLICATE | TOKEN_ASSIGN_PRIMARY |
                                      TOKEN_ADJUST_DEFAULT | TOKEN_ADJUST_SESSIONID;

UniqueHandle OpenForQuery(DWORD pid) {
  return UniqueHandle{OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid)};
}

UniqueHandle TokenOf(HANDLE process, DWORD access) {
  UniqueHandle token;
  if (process) OpenProcessToken(process, access, token.put());
  return token;
}

bool IsLocalSystemSid(PSID sid) { return IsWellKnownSid(sid, WinLocalSystemSid); }

Account GetTokenUser(const UniqueHandle& token) {
  if (!token) return Account::kNoToken;
  struct {
    TOKEN_USER user;
    std::byte sid[SECURITY_MAX_SID_SIZE];
  } answer;
  DWORD size = 0;
  if (!GetTokenInformation(token.get(), TokenUser, &answer, sizeof(answer), &size)) {
    return Account::kUnreadable;
  }
  return IsLocalSystemSid(answer.user.User.Sid) ? Account::kLocalSystem : Account::kOther;
}

// Gives `create` the two records that every way of starting takes, and lets go of the new process.
template <typename Create>
DWORD StartShown(Create create) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION started{};
  if (!create(&startup, &started)) {
    const DWORD error = GetLastError();
    return error == ERROR_SUCCESS ? ERROR_PROCESS_ABORTED : error;
  }
  const UniqueHandle process{started.hProcess};
  const UniqueHandle thread{started.hThread};
  return ERROR_SUCCESS;
}

bool StartsOnDemand(const UniqueService& service) {
  constexpr size_t kLargestConfig = 8 * 1024;
  struct {
    QUERY_SERVICE_CONFIGW fields;
    std::byte texts[kLargestConfig - sizeof(QUERY_SERVICE_CONFIGW)];
  } config;
  DWORD needed = 0;
  return QueryServiceConfigW(service.get(), &config.fields, sizeof(config), &needed) &&
         config.fields.dwStartType == SERVICE_DEMAND_START;
}

}  // namespace

Account WindowsLauncher::OwnAccount() {
  return GetTokenUser(TokenOf(GetCurrentProcess(), TOKEN_ALL_ACCESS));
}

Account WindowsLauncher::AccountOf(DWORD pid) {
  return GetTokenUser(TokenOf(OpenForQuery(pid).get(), TOKEN_ALL_ACCESS));
}

std::optional<DWORD> WindowsLauncher::FirstActiveSession() {
  UniqueResource<WTS_SESSION_INFOW*, WTSFreeMemory> sessions;
  DWORD count = 0;
  if (!WTSEnumerateSessionsW(WTS_CURRENT_SERVER_HANDLE, 0, 1, sessions.put(), &count)) {
    return std::nullopt;
  }
  for (const WTS_SESSION_INFOW& session : std::span{sessions.get(), count}) {
    if (session.State == WTSActive) return session.SessionId;
  }
  return std::nullopt;
}

std::vector<ILauncher::Process> WindowsLauncher::Processes() {
  std::vector<Process> processes;
  for (const RunningProcess& process : ListRunningProcesses()) {
    DWORD session = 0;
    if (ProcessIdToSessionId(process.pid, &session)) {
      processes.push_back({process.pid, process.exe, session});
    }
  }
  return processes;
}

std::optional<DWORD> WindowsLauncher::ShellProcessId() {
  const HWND shell = GetShellWindow();
  if (!shell) return std::nullopt;
  DWORD pid = 0;
  GetWindowThreadProcessId(shell, &pid);
  return pid;
}

bool WindowsLauncher::CanOpen(DWORD pid) { return static_cast<bool>(OpenForQuery(pid)); }

void WindowsLauncher::EnableIncreaseQuotaPrivilege() { EnablePrivilege(SE_INCREASE_QUOTA_NAME); }

bool WindowsLauncher::EnableSecondaryLogonService() {
  const UniqueService manager{OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS)};
  if (!manager) return false;
  const UniqueService service{
      OpenServiceW(manager.get(), L"seclogon", SERVICE_CHANGE_CONFIG | SERVICE_QUERY_CONFIG)};
  return service && !StartsOnDemand(service) &&
         ChangeServiceConfigW(service.get(), SERVICE_NO_CHANGE, SERVICE_DEMAND_START,
                              SERVICE_NO_CHANGE, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr);
}

DWORD WindowsLauncher::Start(std::wstring command_line) {
  return StartShown([&](STARTUPINFOW* startup, PROCESS_INFORMATION* started) {
    return CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, startup, started);
  });
}

DWORD WindowsLauncher::StartAsUserOf(DWORD pid, std::wstring command_line) {
  // With a null token the program would be started with this process's own rights.
  const UniqueHandle token = TokenOf(OpenForQuery(pid).get(), TOKEN_ALL_ACCESS);
  if (!token) return ERROR_NO_TOKEN;
  return StartShown([&](STARTUPINFOW* startup, PROCESS_INFORMATION* started) {
    return CreateProcessAsUserW(token.get(), nullptr, command_line.data(), nullptr, nullptr, FALSE,
                                0, nullptr, nullptr, startup, started);
  });
}

DWORD WindowsLauncher::StartWithTokenOf(DWORD pid, std::wstring command_line) {
  const UniqueHandle token = TokenOf(OpenForQuery(pid).get(), TOKEN_DUPLICATE);
  UniqueHandle primary;
  if (!token || !DuplicateTokenEx(token.get(), kPrimaryTokenAccess, nullptr, SecurityImpersonation,
                                  TokenPrimary, primary.put())) {
    return ERROR_NO_TOKEN;
  }
  const UniqueModule library{LoadSystemLibrary(L"advapi32.dll")};
  const auto create =
      GetExport<decltype(&CreateProcessWithTokenW)>(library.get(), "CreateProcessWithTokenW");
  if (!create) return ERROR_PROC_NOT_FOUND;
  return StartShown([&](STARTUPINFOW* startup, PROCESS_INFORMATION* started) {
    return create(primary.get(), 0, nullptr, command_line.data(), 0, nullptr, nullptr, startup,
                  started);
  });
}
