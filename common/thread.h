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

// Starts a thread for work that may never come back, such as a call into another component. The
// thread keeps this module loaded until the function returns, so that its owner may give up
// waiting for it and let the module go; the function must therefore use nothing that the owner
// destroys. Empty when no thread could be started.
[[nodiscard]] UniqueHandle StartDetachableThread(std::function<void()> function) noexcept;

// Goes by the exit code, so a thread must not end with STILL_ACTIVE. False without a handle.
bool IsThreadRunning(const UniqueHandle& thread);

// False without a handle.
bool WaitThreadForever(const UniqueHandle& thread);

// Waits for the thread, if there is one, and closes its handle.
void JoinThread(UniqueHandle& thread);
