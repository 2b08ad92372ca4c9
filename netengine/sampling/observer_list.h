#pragma once

#include <algorithm>
#include <vector>

#include "common/win/critical_section.h"

// Observers in the order of their addition, each once. They are not owned.
template <typename Observer>
class YObserverT {
 public:
  void AddObserver(Observer* observer) {
    const ScopedLock lock{observer_lock_};
    if (std::ranges::count(observers_, observer) == 0) observers_.push_back(observer);
  }

  // Waits for a notification in progress.
  void RemoveObserver(Observer* observer) {
    const ScopedLock lock{observer_lock_};
    std::erase(observers_, observer);
  }

 protected:
  ~YObserverT() = default;

  template <typename Notify>
  void ForEachObserver(Notify notify) {
    const ScopedLock lock{observer_lock_};
    for (Observer* observer : observers_) notify(*observer);
  }

 private:
  CriticalSection observer_lock_;
  std::vector<Observer*> observers_;
};
