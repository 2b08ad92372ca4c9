#include "common/event.h"

bool YEvent::CreateNamed(SECURITY_ATTRIBUTES* attributes, const wchar_t* name, bool manual_reset) {
  // Closed first, or creating the same name again would only reopen the old event.
  handle_.reset();
  handle_.reset(CreateEventW(attributes, manual_reset, FALSE, name));
  return static_cast<bool>(handle_);
}

bool YEvent::OpenNamed(const wchar_t* name) {
  handle_.reset(OpenEventW(EVENT_ALL_ACCESS, FALSE, name));
  return static_cast<bool>(handle_);
}

int YEvent::Set() { return handle_ && SetEvent(handle_.get()) ? 0 : -1; }

int YEvent::Reset() { return handle_ && ResetEvent(handle_.get()) ? 0 : -1; }

bool YEvent::Wait(DWORD timeout_ms) const {
  return handle_ && WaitForSingleObject(handle_.get(), timeout_ms) == WAIT_OBJECT_0;
}

int WaitForEitherEvent(const YEvent& first, const YEvent& second, DWORD timeout_ms) {
  const HANDLE handles[] = {first.handle(), second.handle()};
  switch (WaitForMultipleObjects(2, handles, FALSE, timeout_ms)) {
    case WAIT_OBJECT_0:
      return kFirstEvent;
    case WAIT_OBJECT_0 + 1:
      return kSecondEvent;
    case WAIT_TIMEOUT:
      return kWaitTimedOut;
    default:
      return kWaitFailed;
  }
}
