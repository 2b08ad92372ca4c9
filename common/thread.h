#pragma once

#include <windows.h>

#include <functional>
#include <type_traits>

#include "common/exception_barrier.h"
#include "common/win/handles.h"

// Starts a thread whose exit code is the function's answer, or 0 when the function throws. The
// handle is empty when the thread could not be started. Whoever holds it joins the thread.
[[nodiscard]] UniqueHandle StartThread(std::function<unsigned()> function) noexcept;

// Starts a thread on object->member(arguments...), with copies of the arguments.
template <typename Object, typename Member, typename... Arguments>
[[nodiscard]] UniqueHandle StartMemberThread(Object* object, Member member,
                                             Arguments... arguments) noexcept {
  return CatchAll(UniqueHandle{}, [&] {
    return StartThread([=]() mutable -> unsigned {
      if constexpr (std::is_void_v<std::invoke_result_t<Member, Object*, Arguments&...>>) {
        std::invoke(member, object, arguments...);
        return 0;
      } else {
        return std::invoke(member, object, arguments...);
      }
    });
  });
}

// Goes by the exit code, so a thread must not end with STILL_ACTIVE. False without a handle.
bool IsThreadRunning(const UniqueHandle& thread);

// False without a handle.
bool WaitThreadForever(const UniqueHandle& thread);

// How long an owner waits for a thread that may be inside one of the suite's libraries, which
// promise nothing about how long a call takes, before it gives the thread up.
inline constexpr DWORD kGiveUpThreadMs = 1000;

// Starts a thread that keeps this module loaded until it ends, so that its owner may give it up
// instead of waiting for it. The function must therefore own or share whatever it touches. The
// handle is empty when no thread could be started.
[[nodiscard]] UniqueHandle StartOutlivingThread(std::function<void()> function) noexcept;

// One bound shared by several waits, so that an owner that waits for several workers, one after
// another, waits no longer in all than for one. Each wait takes what is left of it.
class Deadline {
 public:
  explicit Deadline(DWORD bound_ms = kGiveUpThreadMs) noexcept;

  // Milliseconds left, 0 once it has passed. INFINITE stays INFINITE.
  [[nodiscard]] DWORD RemainingMs() const noexcept;

 private:
  ULONGLONG end_ms_;  // On the GetTickCount64 clock; 0 for a bound of INFINITE.
};

// Waits up to `bound_ms` for the thread and closes its handle. A thread that is still running is
// left to end by itself. True when there was none, or it ended in time.
bool JoinOrGiveUp(UniqueHandle& thread, DWORD bound_ms = kGiveUpThreadMs);

// The same, for as long as is left of the deadline.
bool JoinOrGiveUp(UniqueHandle& thread, const Deadline& deadline);

// Waits for the thread, if there is one, and closes its handle.
void JoinThread(UniqueHandle& thread);
