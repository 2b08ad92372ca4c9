#include "netengine/processes/process_observer.h"

#include <cstring>
#include <utility>

#include "common/exception_barrier.h"
#include "common/suite_use.h"
#include "common/text.h"
#include "common/win/critical_section.h"
#include "suite/plinq_client.h"

namespace {

constexpr int32_t kAbsent = -1;

// The library's event centre, made by the first call that wants it, on the worker. The last panel
// or engine lets it go on the host's thread; a centre that a stuck call may still be using is left
// alone, then and at unload.
class EventCenterHolder {
 public:
  // Null when the library is missing.
  plinq::IEventCenter* Get() {
    {
      const ScopedLock lock{lock_};
      if (made_) return center_;
    }
    // Made with no lock held, as the library may never answer.
    ComPtr<plinq::IEventCenter> made = MakePlinqObject<plinq::IEventCenter>();
    const ScopedLock lock{lock_};
    if (!std::exchange(made_, true)) center_ = made.release();
    return center_;
  }

  // Only while no call is under way: a worker that asks for the centre meanwhile waits for the
  // lock.
  void ReleaseUnlessBusy(const SerialWorker& callers) {
    const ScopedLock lock{lock_};
    if (callers.IsBusy()) return;
    if (center_) center_->Release();
    center_ = nullptr;
    made_ = false;
  }

 private:
  CriticalSection lock_;  // Taken before the worker's own locks.
  bool made_ = false;
  plinq::IEventCenter* center_ = nullptr;  // No owner type: unloading must not release it.
};

EventCenterHolder& EventCenter() {
  static EventCenterHolder holder;
  return holder;
}

plinq::IEventCenter* GetEventCenter() { return EventCenter().Get(); }

// The subscriber that the library holds. It shares its target, which so outlives a late delivery.
template <typename Target>
class EasyEventWrap final : public plinq::IEasyEventObject {
 public:
  explicit EasyEventWrap(std::shared_ptr<Target> target) : target_(std::move(target)) {}

  void Release() override { delete this; }

  void Invoke(const wchar_t* /*event*/, IPlinqValueSet* values, void* /*reserved*/) override {
    if (values) CatchAll([&] { target_->Deliver(*values); });
  }

  bool IsEqual(IEasyEventObject* other) override {
    return IsSameClass(other) && static_cast<EasyEventWrap*>(other)->target_ == target_;
  }

 private:
  // Another compiler's object has no type information that we could read, so this compares the
  // pointers to the virtual functions.
  bool IsSameClass(const void* other) const {
    return other && std::memcmp(other, static_cast<const void*>(this), sizeof(void*)) == 0;
  }

  const std::shared_ptr<Target> target_;
};

}  // namespace

class YProcessObserver::Subscription {
 public:
  explicit Subscription(YProcessObserver* observer) : observer_(observer) {}

  void Deliver(IPlinqValueSet& values) {
    const int32_t type = values.GetInt(plinq::kProcessEventType, kAbsent);
    const int32_t pid = values.GetInt(plinq::kProcessEventPid, kAbsent);
    const std::wstring path{ViewOf(values.GetString(plinq::kProcessEventPath, L""))};
    if (pid == kAbsent || path.empty()) return;

    const ScopedLock lock{lock_};
    if (!observer_) return;
    if (type == plinq::kProcessStarted) {
      observer_->OnProcessStart(pid, path);
    } else if (type == plinq::kProcessEnded) {
      observer_->OnProcessExit(pid, path);
    }
  }

  void End() {
    const ScopedLock lock{lock_};
    observer_ = nullptr;
  }

 private:
  CriticalSection lock_;
  YProcessObserver* observer_;
};

YProcessObserver::~YProcessObserver() { Unsubscribe(); }

SerialWorker& YProcessObserver::Library() {
  static SerialWorker worker;
  return worker;
}

namespace {

void ReleaseEventCenter() { EventCenter().ReleaseUnlessBusy(YProcessObserver::Library()); }

[[maybe_unused]] const bool released_with_last_use = SuiteUse::OnLastGone(&ReleaseEventCenter);

}  // namespace

void YProcessObserver::Subscribe() {
  if (subscription_) return;
  subscription_ = std::make_shared<Subscription>(this);
  subscribe_turn_ = library_.PostInTurn([subscription = subscription_] {
    if (plinq::IEventCenter* center = GetEventCenter()) {
      center->Subscribe(plinq::kProcessEvent, new EasyEventWrap{subscription});
    }
  });
}

bool YProcessObserver::AwaitSubscription(const Deadline& deadline) {
  return subscribe_turn_ == 0 || library_.AwaitTurn(subscribe_turn_, deadline);
}

void YProcessObserver::Unsubscribe() {
  const std::shared_ptr<Subscription> subscription = std::move(subscription_);
  subscribe_turn_ = 0;
  if (!subscription) return;
  subscription->End();
  library_.Post([subscription] {
    if (plinq::IEventCenter* center = GetEventCenter()) {
      center->Unsubscribe(plinq::kProcessEvent, new EasyEventWrap{subscription});
    }
  });
}

bool YProcessObserver::FinishLibraryCalls(const Deadline& deadline) {
  return library_.Finish(deadline);
}
