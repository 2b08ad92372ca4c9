#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/serial_worker.h"
#include "common/thread.h"

// Hears from the suite's event library when processes start and end, on the library's threads.
// Without the library, or while the library does not answer, it hears nothing.
class YProcessObserver {
 public:
  // The first call loads the library and starts its watcher, which can take seconds on a busy
  // machine, so a start waits longer for its subscriptions than for a call that should be quick.
  static constexpr DWORD kSubscribeMs = 5000;

  YProcessObserver() = default;
  YProcessObserver(const YProcessObserver&) = delete;
  YProcessObserver& operator=(const YProcessObserver&) = delete;

  // Unsubscribes, but too late for a derived class's members: that class must do so itself.
  virtual ~YProcessObserver();

  virtual void OnProcessStart(uint32_t /*pid*/, const std::wstring& /*image_path*/) {}
  virtual void OnProcessExit(uint32_t /*pid*/, const std::wstring& /*image_path*/) {}

  // Hands the subscription to the library, which takes it whenever it answers: a process that
  // starts before then goes unheard. AwaitSubscription waits for it.
  void Subscribe();

  // True once the library has taken the subscription, or when there is none to take.
  bool AwaitSubscription(const Deadline& deadline);

  // Waits for a delivery in progress, and none follows, so hold no lock that deliveries take. The
  // library is told to forget the subscription; FinishLibraryCalls gives it a moment for that.
  void Unsubscribe();

  // Waits until the deadline for the calls into the library that every observer has made so far.
  bool FinishLibraryCalls(const Deadline& deadline);

  // Makes the calls into the library for every observer, in the order given, so that a library
  // that never answers holds one thread, however many engines start and stop.
  static SerialWorker& Library();

 private:
  class Subscription;

  std::shared_ptr<Subscription> subscription_;  // Null while unsubscribed.
  uint64_t subscribe_turn_ = 0;                 // The worker's, while subscribed.
  SerialWorker& library_ = Library();
};
