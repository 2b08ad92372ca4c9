#include "simulator/lmgui2/timers.h"

namespace sim {

void Timers::Detach() {
  while (!running_.empty()) Stop(running_.begin()->first);
  window_ = nullptr;
}

UINT_PTR Timers::Start(Kind kind, UINT milliseconds, Tick tick) {
  const UINT_PTR id = next_id_++;
  if (window_) {
    running_[id] = std::make_shared<Timer>(Timer{kind, std::move(tick)});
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
  const std::shared_ptr<Timer> timer = found->second;
  // Stopped first, since its tick may run a message loop.
  if (timer->kind == Kind::kOnce) Stop(id);
  if (!timer->tick()) Stop(id);
  return true;
}

}  // namespace sim
