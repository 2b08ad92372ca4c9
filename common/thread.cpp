#include "common/thread.h"

#include <process.h>

#include <memory>

namespace {

using ThreadFunction = std::function<unsigned()>;

unsigned __stdcall YMemberThreadTrampoline(void* record) {
  const std::unique_ptr<ThreadFunction> function{static_cast<ThreadFunction*>(record)};
  return CatchAll(0u, *function);
}

}  // namespace

UniqueHandle StartThread(ThreadFunction function) noexcept {
  auto* record = new (std::nothrow) ThreadFunction(std::move(function));
  if (!record) return {};
  UniqueHandle thread{reinterpret_cast<HANDLE>(
      _beginthreadex(nullptr, 0, YMemberThreadTrampoline, record, 0, nullptr))};
  if (!thread) delete record;
  return thread;
}

bool IsThreadRunning(const UniqueHandle& thread) {
  DWORD code = 0;
  return thread && GetExitCodeThread(thread.get(), &code) && code == STILL_ACTIVE;
}

bool WaitThreadForever(const UniqueHandle& thread) {
  return thread && WaitForSingleObject(thread.get(), INFINITE) == WAIT_OBJECT_0;
}

void JoinThread(UniqueHandle& thread) {
  WaitThreadForever(thread);
  thread.reset();
}
