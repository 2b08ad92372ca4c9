#pragma once

#include <windows.h>

#include <string>

#include "common/win/handles.h"

namespace sim {

// Signalled while the event library in the process publishes the start and end of processes. As
// with the real library, a process that starts before then goes unheard.
inline std::wstring ProcessWatchEventName(DWORD pid) {
  return L"flowpane-simulator-watching-processes-" + std::to_wstring(pid);
}

// Whether the event library of this process publishes the processes that start from now on.
inline bool IsWatchingProcesses() {
  const UniqueHandle watching{
      OpenEventW(SYNCHRONIZE, FALSE, ProcessWatchEventName(GetCurrentProcessId()).c_str())};
  return watching && WaitForSingleObject(watching.get(), 0) == WAIT_OBJECT_0;
}

}  // namespace sim
