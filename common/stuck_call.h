#pragma once

#include <windows.h>

#include "common/win/critical_section.h"
#include "common/win/handles.h"

// One component of the suite whose calls may never come back, as the whole module sees it. A
// thread that was given up while inside the component is remembered here, and no owner starts
// another call of the component beside it: however often the user asks, and however many panels
// and engines come and go, at most one of its calls is stuck. One for each component, shared by
// all of its owners; any thread may use it.
class StuckCall {
 public:
  StuckCall() = default;
  StuckCall(const StuckCall&) = delete;
  StuckCall& operator=(const StuckCall&) = delete;

  // Remembers a copy of the handle of a thread that is inside the component and was given up,
  // unless it has left already.
  void Remember(const UniqueHandle& thread);

  // True while a thread that was given up has not ended.
  [[nodiscard]] bool IsStuck();

  // Called by each thread of the component as it starts, and as it ends. One that was given up is
  // forgotten as it leaves, so that no handle to it is kept once it answered, however late; one
  // that has left by the time its owner gives up on it is not remembered at all.
  void Enter();
  void Leave();

 private:
  CriticalSection lock_;  // A leaf; guards what follows.
  UniqueHandle thread_;
  DWORD thread_id_ = 0;
  DWORD left_id_ = 0;  // The last thread that left, until one of its id starts.
};

// A handle to the same thread that can only be waited for. Empty without a thread, or when the
// system has no handle to spare.
[[nodiscard]] UniqueHandle DuplicateForWaiting(const UniqueHandle& thread);

// As JoinOrGiveUp, and a thread that it gives up is remembered as stuck in the component.
bool JoinOrGiveUp(UniqueHandle& thread, DWORD bound_ms, StuckCall& component);
