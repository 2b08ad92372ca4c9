#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "common/windows_version.h"

// Decides how to start a program as the user at the desktop, whoever this process runs as.

enum StartResult : int {
  kStarted = 0,
  kNoUserShell = -3,
  kNoProgramFilesFolder = -6,
  kNoOwnToken = -7,
  kNoOwnUser = -8,
  kNoShellWindow = -10,
  kNoShellProcessId = -11,
  kNoOsVersion = -12,
  kShellNotOpened = -13,
  kStartFailed = -14,
};

// What that takes of the system. WindowsLauncher is the real thing.
class ILauncher {
 public:
  enum class Account { kNoToken, kUnreadable, kLocalSystem, kOther };

  struct Process {
    DWORD pid;
    std::wstring name;
    DWORD session;
  };

  virtual ~ILauncher() = default;

  virtual std::optional<OsVersion> Version() = 0;
  virtual Account OwnAccount() = 0;
  virtual Account AccountOf(DWORD pid) = 0;
  virtual std::optional<DWORD> FirstActiveSession() = 0;
  virtual std::vector<Process> Processes() = 0;

  // Nothing without a shell window, 0 when its process is unknown.
  virtual std::optional<DWORD> ShellProcessId() = 0;
  virtual bool CanOpen(DWORD pid) = 0;

  virtual void EnableIncreaseQuotaPrivilege() = 0;

  // True when the service's start type was changed to "on demand".
  virtual bool EnableSecondaryLogonService() = 0;

  // The three ways to start a program. Each answers a system error code.
  virtual DWORD Start(std::wstring command_line) = 0;
  virtual DWORD StartAsUserOf(DWORD pid, std::wstring command_line) = 0;
  virtual DWORD StartWithTokenOf(DWORD pid, std::wstring command_line) = 0;
};

// The path in quotes, then the arguments, if any.
std::wstring MakeCommandLine(const std::wstring& path, const wchar_t* arguments);

StartResult StartForDesktopUser(ILauncher& launcher, const std::wstring& command_line);
