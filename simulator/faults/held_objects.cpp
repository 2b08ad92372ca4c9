/*
 * Counts handed-out objects under a lock and mirrors whether there are any in a named event, which
 * HoldsObjectsOf opens by the same name.
 */
#include "simulator/faults/held_objects.h"

#include <windows.h>

#include <string>

namespace sim {

namespace {

std::wstring HeldEventName(std::wstring_view component) {
  return L"flowpane-simulator-held-" + std::wstring{component} + L'-' +
         std::to_wstring(GetCurrentProcessId());
}

}  // namespace

// Manual reset, so that a query's wait does not clear the signal.
HeldObjects::HeldObjects(std::wstring_view component)
    : held_(CreateEventW(nullptr, /*bManualReset=*/TRUE, FALSE, HeldEventName(component).c_str())) {
}

void HeldObjects::Add() {
  const ScopedLock lock{lock_};
  if (count_++ == 0) SetEvent(held_.get());
}

void HeldObjects::Remove() {
  const ScopedLock lock{lock_};
  if (--count_ == 0) ResetEvent(held_.get());
}

// False too when no such event exists. The zero timeout makes this a query that does not block.
bool HoldsObjectsOf(std::wstring_view component) {
  const UniqueHandle held{OpenEventW(SYNCHRONIZE, FALSE, HeldEventName(component).c_str())};
  return held && WaitForSingleObject(held.get(), 0) == WAIT_OBJECT_0;
}

}  // namespace sim
