/*
 * Maps window timer ids to callbacks and runs one when its id is handed to HandleTimer. Ids count
 * up without reuse, so a late message for a stopped timer is swallowed instead of reaching a newer
 * one.
 */
#include "simulator/lmgui2/timers.h"

#include <algorithm>
#include <utility>

namespace sim {
namespace {

constexpr int kUnseenTicksAtFullSpeed = 25;
constexpr UINT kDozingPeriodMs = 1000;

}  // namespace

void Timers::Detach() {
  while (!running_.empty()) Stop(running_.begin()->first);
  window_ = nullptr;
}

UINT_PTR Timers::Start(Kind kind, UINT milliseconds, Tick tick) {
  const UINT_PTR id = next_id_++;
  if (window_) {
    running_[id] = std::make_shared<Timer>(Timer{kind, milliseconds, std::move(tick)});
    SetTimer(window_, id, milliseconds, nullptr);
  }
  return id;
}

void Timers::Stop(UINT_PTR id) {
  if (running_.extract(id)) KillTimer(window_, id);
}

bool Timers::HandleTimer(UINT_PTR id) {
  if (id < kFirstId || id >= next_id_) return false;
  const auto found = running_.find(id);
  if (found == running_.end()) return true;
  // A second owner, so that a tick that stops its own timer is not destroyed while it runs.
  const std::shared_ptr<Timer> timer = found->second;
  // Stopped first, since its tick may run a message loop.
  if (timer->kind == Kind::kOnce) Stop(id);
  if (!IsWindowVisible(window_) && ++timer->unseen_ticks == kUnseenTicksAtFullSpeed) {
    // At the 25th unseen tick a 40 ms timer goes to 1000 ms, while a 5000 ms one stays at 5000.
    SetTimer(window_, id, std::max(timer->period_ms, kDozingPeriodMs), nullptr);
  }
  if (!timer->tick()) Stop(id);
  return true;
}

void Timers::Wake() {
  for (const auto& [id, timer] : running_) {
    if (std::exchange(timer->unseen_ticks, 0) >= kUnseenTicksAtFullSpeed) {
      SetTimer(window_, id, timer->period_ms, nullptr);
    }
  }
}

}  // namespace sim
