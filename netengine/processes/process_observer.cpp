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

// The library's event centre, made by the first call that wants it. Every call of it, its release
// included, is made on the library's worker, so that a library that never answers holds that
// thread alone, and the centre goes only after the calls given before. It is let go of once no
// panel or engine uses the suite and no subscription is left in it: a start that was given up may
// still subscribe after the last of them went, and its engine's leaving then lets the centre go.
class EventCenterHolder {
 public:
  // Null when the library is missing.
  plinq::IEventCenter* Get() {
    if (!std::exchange(made_, true)) center_ = MakePlinqObject<plinq::IEventCenter>().release();
    return center_;
  }

  void AddSubscription() { ++subscriptions_; }

  void RemoveSubscription() {
    --subscriptions_;
    ReleaseIfUnused();
  }

  void ReleaseIfUnused() {
    if (subscriptions_ > 0 || SuiteUse::count() > 0) return;
    if (plinq::IEventCenter* center = std::exchange(center_, nullptr)) center->Release();
    made_ = false;
  }

 private:
  bool made_ = false;
  plinq::IEventCenter* center_ = nullptr;  // No owner type: unloading must not release it.
  int subscriptions_ = 0;  // That the library has been given and not yet taken back.
};

EventCenterHolder& EventCenter() {
  static EventCenterHolder holder;
  return holder;
}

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

  bool given = false;  // To the library, which then holds it. Only the library's worker uses this.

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

void ReleaseEventCenter() {
  YProcessObserver::Library().Post([] { EventCenter().ReleaseIfUnused(); });
}

[[maybe_unused]] const bool released_with_last_use = SuiteUse::OnLastGone(&ReleaseEventCenter);

}  // namespace

void YProcessObserver::Subscribe() {
  if (subscription_) return;
  subscription_ = std::make_shared<Subscription>(this);
  subscribe_turn_ = library_.PostInTurn([subscription = subscription_] {
    EventCenterHolder& holder = EventCenter();
    plinq::IEventCenter* center = holder.Get();
    if (!center) return;
    subscription->given = true;
    holder.AddSubscription();
    center->Subscribe(plinq::kProcessEvent, new EasyEventWrap{subscription});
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
  // The centre that took the subscription is kept until it is given back.
  library_.Post([subscription] {
    if (!subscription->given) return;
    EventCenterHolder& holder = EventCenter();
    holder.Get()->Unsubscribe(plinq::kProcessEvent, new EasyEventWrap{subscription});
    holder.RemoveSubscription();
  });
}

bool YProcessObserver::FinishLibraryCalls(const Deadline& deadline) {
  return library_.Finish(deadline);
}
