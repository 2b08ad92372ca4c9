#include "common/thread.h"

#include <process.h>

#include <memory>
#include <new>

namespace {

using ThreadFunction = std::function<unsigned()>;

unsigned __stdcall YMemberThreadTrampoline(void* record) {
  const std::unique_ptr<ThreadFunction> function{static_cast<ThreadFunction*>(record)};
  return CatchAll(0u, *function);
}

struct OutlivingWork {
  HMODULE module = nullptr;
  std::function<void()> function;
};

// Ends by giving back the module reference that was taken for it.
DWORD WINAPI RunOutliving(void* record) {
  HMODULE module = nullptr;
  {
    const std::unique_ptr<OutlivingWork> work{static_cast<OutlivingWork*>(record)};
    module = work->module;
    CatchAll(work->function);
  }
  FreeLibraryAndExitThread(module, 0);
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

UniqueHandle StartOutlivingThread(std::function<void()> function) noexcept {
  auto* work = new (std::nothrow) OutlivingWork{.function = std::move(function)};
  if (!work) return {};
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                          reinterpret_cast<LPCWSTR>(&RunOutliving), &work->module)) {
    delete work;
    return {};
  }
  UniqueHandle thread{CreateThread(nullptr, 0, &RunOutliving, work, 0, nullptr)};
  if (!thread) {
    FreeLibrary(work->module);
    delete work;
  }
  return thread;
}

bool JoinOrGiveUp(UniqueHandle& thread, DWORD bound_ms) {
  const bool ended = !thread || WaitForSingleObject(thread.get(), bound_ms) == WAIT_OBJECT_0;
  thread.reset();
  return ended;
}

Deadline::Deadline(DWORD bound_ms) noexcept
    : end_ms_(bound_ms == INFINITE ? 0 : GetTickCount64() + bound_ms) {}

DWORD Deadline::RemainingMs() const noexcept {
  if (end_ms_ == 0) return INFINITE;
  const ULONGLONG now = GetTickCount64();
  return now >= end_ms_ ? 0 : static_cast<DWORD>(end_ms_ - now);
}

bool JoinOrGiveUp(UniqueHandle& thread, const Deadline& deadline) {
  return JoinOrGiveUp(thread, deadline.RemainingMs());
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
