#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/win/com_ptr.h"
#include "common/win/critical_section.h"
#include "sdk/plinq.h"
#include "simulator/faults/held_objects.h"
#include "simulator/yplinqn/process_watcher.h"

// The process's one event object. It watches processes only while somebody listens for them, and
// each that asks for it holds it until it releases it.
class EventCenter final : public plinq::IEventCenter {
 public:
  static sim::HeldObjects& Held();

  void Release() override {
    HangIfTold();
    Held().Remove();
  }
  void Unused1() override { HangIfTold(); }
  void Unused2() override { HangIfTold(); }
  void Unused3() override { HangIfTold(); }
  void Publish(const wchar_t* event, IPlinqValueSet* values) override;
  void Subscribe(const wchar_t* event, plinq::IEasyEventObject* subscriber) override;
  void Unsubscribe(const wchar_t* event, plinq::IEasyEventObject* subscriber) override;

 private:
  struct Subscription {
    std::wstring event;
    ComPtr<plinq::IEasyEventObject> subscriber;
  };

  static void HangIfTold();
  void StartOrStopWatching();

  // The watcher's lock is taken first. The other is held during every delivery.
  CriticalSection watcher_lock_;
  std::unique_ptr<ProcessWatcher> watcher_;
  CriticalSection subscriptions_lock_;
  std::vector<Subscription> subscriptions_;
};
