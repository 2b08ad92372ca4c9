#include "tests/support/waiting.h"

namespace test {

void PumpMessages() {
  // Bounded, so that a page that animates without pause cannot hold the caller here.
  constexpr int kLongestBurst = 1000;
  MSG message;
  for (int i = 0; i < kLongestBurst && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeout_ms) {
  constexpr DWORD kPollMs = 5;
  const ULONGLONG deadline = GetTickCount64() + timeout_ms;
  for (;;) {
    PumpMessages();
    if (condition()) return true;
    if (GetTickCount64() >= deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_ALLINPUT);
  }
}

void PumpFor(DWORD duration_ms) {
  static_cast<void>(WaitUntil([] { return false; }, duration_ms));
}

}  // namespace test
