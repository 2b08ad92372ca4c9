#include "simulator/yplinqn/event_center.h"

#include <algorithm>

#include "common/exception_barrier.h"
#include "common/text.h"
#include "simulator/faults/hang.h"

void EventCenter::HangIfTold() { sim::HangIfTold(L"yplinqn"); }

// Never destroyed, as the centre that the module may not have released is not.
sim::HeldObjects& EventCenter::Held() {
  static auto* held = new sim::HeldObjects{L"yplinqn"};
  return *held;
}

void EventCenter::Publish(const wchar_t* event, IPlinqValueSet* values) {
  HangIfTold();
  const ScopedLock lock{subscriptions_lock_};
  for (const Subscription& subscription : subscriptions_) {
    if (subscription.event == ViewOf(event)) {
      subscription.subscriber->Invoke(event, values, nullptr);
    }
  }
}

void EventCenter::Subscribe(const wchar_t* event, plinq::IEasyEventObject* subscriber) {
  HangIfTold();
  ComPtr<plinq::IEasyEventObject> owned{subscriber};
  if (!owned) return;
  CatchAll([&] {
    const ScopedLock lock{subscriptions_lock_};
    subscriptions_.push_back({std::wstring{ViewOf(event)}, std::move(owned)});
  });
  StartOrStopWatching();
}

void EventCenter::Unsubscribe(const wchar_t* event, plinq::IEasyEventObject* subscriber) {
  HangIfTold();
  const ComPtr<plinq::IEasyEventObject> owned{subscriber};
  if (!owned) return;
  {
    const ScopedLock lock{subscriptions_lock_};
    std::erase_if(subscriptions_, [&](const Subscription& subscription) {
      return subscription.event == ViewOf(event) && subscription.subscriber->IsEqual(subscriber);
    });
  }
  StartOrStopWatching();
}

void EventCenter::StartOrStopWatching() {
  const ScopedLock watcher_lock{watcher_lock_};
  const bool wanted = [this] {
    const ScopedLock lock{subscriptions_lock_};
    return std::any_of(subscriptions_.begin(), subscriptions_.end(),
                       [](const Subscription& s) { return s.event == plinq::kProcessEvent; });
  }();
  if (!wanted) {
    watcher_.reset();
  } else if (!watcher_) {
    CatchAll([this] { watcher_ = std::make_unique<ProcessWatcher>(*this); });
  }
}
