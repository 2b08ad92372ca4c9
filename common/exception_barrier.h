#pragma once

#include <type_traits>
#include <utility>

// No exception may leave this module: the host, the suite's libraries and the system cannot catch
// ours. Whatever they call (an interface, a callback, a window procedure) runs inside one of these.

// Answers the function's result, or `fallback` when it throws.
template <typename Function, typename Result = std::invoke_result_t<Function>>
Result CatchAll(std::type_identity_t<Result> fallback, Function&& function) noexcept {
  try {
    return std::forward<Function>(function)();
  } catch (...) {
    return fallback;
  }
}

template <typename Function>
void CatchAll(Function&& function) noexcept {
  try {
    std::forward<Function>(function)();
  } catch (...) {
    // The operation is lost; the process lives on.
  }
}
