#pragma once

#include <windows.h>

#include "common/win/handles.h"

// One Win32 event. Create it before sharing it; after that any thread may signal or wait.
class YEvent {
 public:
  // Both replace an earlier event with one that is not signalled.
  bool Create(bool manual_reset) { return CreateNamed(nullptr, nullptr, manual_reset); }
  bool CreateNamed(SECURITY_ATTRIBUTES* attributes, const wchar_t* name, bool manual_reset);

  // Replaces an earlier event with an existing one, opened for all access.
  bool OpenNamed(const wchar_t* name);

  // 0 on success; -1 on failure or when the event was never created.
  int Set();
  int Reset();

  // True when the event is signalled within the time-out.
  bool Wait(DWORD timeout_ms) const;

  HANDLE handle() const { return handle_.get(); }

 private:
  UniqueHandle handle_;
};

inline constexpr int kFirstEvent = 0;
inline constexpr int kSecondEvent = 1;
inline constexpr int kWaitTimedOut = -1;
inline constexpr int kWaitFailed = -2;

// Answers one of the four values above. The first event wins when both are signalled.
int WaitForEitherEvent(const YEvent& first, const YEvent& second, DWORD timeout_ms);
