#include "common/stuck_call.h"

#include <utility>

#include "common/thread.h"

// The owner gives up on a thread that may be leaving at that very moment, on a busy machine.
void StuckCall::Remember(const UniqueHandle& thread) {
  const DWORD id = GetThreadId(thread.get());
  const ScopedLock lock{lock_};
  if (id != 0 && id == left_id_) {
    left_id_ = 0;
    return;
  }
  UniqueHandle copy = DuplicateForWaiting(thread);
  if (!copy) return;
  thread_ = std::move(copy);
  thread_id_ = id;
}

// The system gives the id of a thread that has ended to a later one.
void StuckCall::Enter() {
  const DWORD id = GetCurrentThreadId();
  const ScopedLock lock{lock_};
  if (left_id_ == id) left_id_ = 0;
}

void StuckCall::Leave() {
  const DWORD id = GetCurrentThreadId();
  const ScopedLock lock{lock_};
  if (thread_ && thread_id_ == id) {
    thread_.reset();
    thread_id_ = 0;
  }
  // An owner may give up on it again before it has ended.
  left_id_ = id;
}

bool StuckCall::IsStuck() {
  const ScopedLock lock{lock_};
  if (thread_ && WaitForSingleObject(thread_.get(), 0) != WAIT_TIMEOUT) thread_.reset();
  return static_cast<bool>(thread_);
}

UniqueHandle DuplicateForWaiting(const UniqueHandle& thread) {
  HANDLE copy = nullptr;
  if (thread) {
    DuplicateHandle(GetCurrentProcess(), thread.get(), GetCurrentProcess(), &copy, SYNCHRONIZE,
                    FALSE, 0);
  }
  return UniqueHandle{copy};
}

bool JoinOrGiveUp(UniqueHandle& thread, DWORD bound_ms, StuckCall& component) {
  if (thread && WaitForSingleObject(thread.get(), bound_ms) == WAIT_TIMEOUT) {
    component.Remember(thread);
    thread.reset();
    return false;
  }
  thread.reset();
  return true;
}
