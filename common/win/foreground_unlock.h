#pragma once

#include <windows.h>

// Lifts the system's foreground lock for one scope, so that a window of ours may come to the front.
// The time-out belongs to the user's whole session, so their own value comes back at the end.
class [[nodiscard]] ForegroundUnlock {
 public:
  ForegroundUnlock()
      : saved_(SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeout_, 0)) {
    SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, 0);
  }
  ForegroundUnlock(const ForegroundUnlock&) = delete;
  ForegroundUnlock& operator=(const ForegroundUnlock&) = delete;
  ~ForegroundUnlock() {
    if (saved_) SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, UIntToPtr(timeout_), 0);
  }

 private:
  UINT timeout_ = 0;
  bool saved_;
};
