#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct RunningProcess {
  DWORD pid;
  std::wstring exe;  // The file name alone.
};

// Empty when the system does not say.
std::vector<RunningProcess> ListRunningProcesses();

// Switches on one of this process's privileges. False when its token does not hold it.
bool EnablePrivilege(const wchar_t* name);
