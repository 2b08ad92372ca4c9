#include "common/thread.h"

#include <process.h>

#include <memory>
#include <tuple>

namespace {

using ThreadFunction = std::function<unsigned()>;

unsigned __stdcall YMemberThreadTrampoline(void* record) {
  const std::unique_ptr<ThreadFunction> function{static_cast<ThreadFunction*>(record)};
  return CatchAll(0u, *function);
}

struct DetachableWork {
  HMODULE module = nullptr;
  std::function<void()> function;
};

DWORD WINAPI RunDetachable(void* record) {
  HMODULE module = nullptr;
  {
    const std::unique_ptr<DetachableWork> work{static_cast<DetachableWork*>(record)};
    module = work->module;
    CatchAll(work->function);
  }
  FreeLibraryAndExitThread(module, 0);
}

}  // namespace

UniqueHandle StartDetachableThread(std::function<void()> function) noexcept {
  return CatchAll(UniqueHandle{}, [&] {
    auto work = std::make_unique<DetachableWork>(DetachableWork{.function = std::move(function)});
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            reinterpret_cast<LPCWSTR>(&RunDetachable), &work->module)) {
      return UniqueHandle{};
    }
    UniqueHandle thread{CreateThread(nullptr, 0, &RunDetachable, work.get(), 0, nullptr)};
    if (thread) {
      std::ignore = work.release();  // The thread's own now.
    } else {
      FreeLibrary(work->module);
    }
    return thread;
  });
}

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
