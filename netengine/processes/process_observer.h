#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/serial_worker.h"

// Hears from the suite's event library when processes start and end, on the library's threads.
// Without the library, or while the library does not answer, it hears nothing.
class YProcessObserver {
 public:
  YProcessObserver() = default;
  YProcessObserver(const YProcessObserver&) = delete;
  YProcessObserver& operator=(const YProcessObserver&) = delete;

  // Unsubscribes, but too late for a derived class's members: that class must do so itself.
  virtual ~YProcessObserver();

  virtual void OnProcessStart(uint32_t /*pid*/, const std::wstring& /*image_path*/) {}
  virtual void OnProcessExit(uint32_t /*pid*/, const std::wstring& /*image_path*/) {}

  // Waits up to five seconds for the library, which its first call loads.
  void Subscribe();

  // Waits for a call in progress, and none follows. So hold no lock that the calls take. The
  // library is given a moment to forget the subscription.
  void Unsubscribe();

  // Makes the calls into the library for every observer, so that a library that never answers
  // holds one thread, however many engines start and stop.
  static SerialWorker& Library();

 private:
  class Subscription;

  std::shared_ptr<Subscription> subscription_;  // Null while unsubscribed.
  SerialWorker& library_ = Library();
};
