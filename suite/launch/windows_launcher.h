#pragma once

#include "suite/launch/interactive_start.h"

class WindowsLauncher final : public ILauncher {
 public:
  std::optional<OsVersion> Version() override { return GetOsVersion(); }
  Account OwnAccount() override;
  Account AccountOf(DWORD pid) override;
  std::optional<DWORD> FirstActiveSession() override;
  std::vector<Process> Processes() override;
  std::optional<DWORD> ShellProcessId() override;
  bool CanOpen(DWORD pid) override;
  void EnableIncreaseQuotaPrivilege() override;
  bool EnableSecondaryLogonService() override;
  DWORD Start(std::wstring command_line) override;
  DWORD StartAsUserOf(DWORD pid, std::wstring command_line) override;
  DWORD StartWithTokenOf(DWORD pid, std::wstring command_line) override;
};
