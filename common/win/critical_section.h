#pragma once

#include <windows.h>

// A recursive lock. Take it with ScopedLock.
class CriticalSection {
 public:
  CriticalSection() { InitializeCriticalSection(&section_); }
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;
  ~CriticalSection() { DeleteCriticalSection(&section_); }

  void Enter() { EnterCriticalSection(&section_); }
  void Leave() { LeaveCriticalSection(&section_); }

  // For SleepConditionVariableCS, which must be given the lock that is held once.
  CRITICAL_SECTION& native() { return section_; }

 private:
  CRITICAL_SECTION section_;
};

class [[nodiscard]] ScopedLock {
 public:
  explicit ScopedLock(CriticalSection& section) : section_(section) { section_.Enter(); }
  ScopedLock(const ScopedLock&) = delete;
  ScopedLock& operator=(const ScopedLock&) = delete;
  ~ScopedLock() { section_.Leave(); }

 private:
  CriticalSection& section_;
};
