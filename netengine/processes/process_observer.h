#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Hears from the suite's event library when processes start and end, on the library's threads.
// Without the library it hears nothing.
class YProcessObserver {
 public:
  YProcessObserver() = default;
  YProcessObserver(const YProcessObserver&) = delete;
  YProcessObserver& operator=(const YProcessObserver&) = delete;

  // Unsubscribes, but too late for a derived class's members: that class must do so itself.
  virtual ~YProcessObserver();

  virtual void OnProcessStart(uint32_t /*pid*/, const std::wstring& /*image_path*/) {}
  virtual void OnProcessExit(uint32_t /*pid*/, const std::wstring& /*image_path*/) {}

  void Subscribe();

  // Waits for a call in progress, and none follows. So hold no lock that the calls take.
  void Unsubscribe();

 private:
  class Subscription;

  std::shared_ptr<Subscription> subscription_;  // Null while unsubscribed.
};
