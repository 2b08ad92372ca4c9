#pragma once

#include <windows.h>

#include <functional>

namespace test {

// Far longer than anything takes: a time-out means a fault, not a slow machine.
inline constexpr DWORD kPatienceMs = 30'000;

// Dispatches the messages waiting for this thread.
void PumpMessages();

// Dispatches messages until the condition holds. False when it did not within the time.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition,
                             DWORD timeout_ms = kPatienceMs);

// Dispatches messages for a while, to show that something does not happen.
void PumpFor(DWORD duration_ms);

}  // namespace test
