#pragma once

#include <windows.h>

namespace test {

// The system's foreground lock time-out, or 0 when it cannot be read.
inline UINT ForegroundLockTimeout() {
  UINT timeout = 0;
  return SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeout, 0) ? timeout : 0;
}

// Gives the time-out a value as a user might have chosen it, and puts the old one back at the end:
// it belongs to the whole session, which later tests share.
class ScopedForegroundLock {
 public:
  static constexpr UINT kUsersTimeout = 123456;

  ScopedForegroundLock()
      : before_(ForegroundLockTimeout()),
        set_(SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, UIntToPtr(kUsersTimeout), 0)) {}
  ScopedForegroundLock(const ScopedForegroundLock&) = delete;
  ScopedForegroundLock& operator=(const ScopedForegroundLock&) = delete;
  ~ScopedForegroundLock() {
    SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, UIntToPtr(before_), 0);
  }

  bool is_set() const { return set_; }

 private:
  const UINT before_;
  const bool set_;
};

}  // namespace test
