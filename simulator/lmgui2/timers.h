#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <unordered_map>

namespace sim {

// A page's timers. They are timers of its window, with ids far above those that a host uses.
class Timers {
 public:
  // Answers whether the timer goes on. It may stop any timer, its own too.
  using Tick = std::function<bool()>;

  enum class Kind { kOnce, kRepeating };

  void Attach(HWND window) { window_ = window; }
  // Stops them all. Those started afterwards never tick.
  void Detach();

  // Answers an id above 0.
  UINT_PTR Start(Kind kind, UINT milliseconds, Tick tick);
  void Stop(UINT_PTR id);

  // False for a timer of the host's. A timer that keeps ticking while the window is hidden is an
  // endless animation that nobody sees: it slows down until Wake.
  bool HandleTimer(UINT_PTR id);
  void Wake();

 private:
  static constexpr UINT_PTR kFirstId = 0x40000000;

  struct Timer {
    Kind kind;
    UINT period_ms;
    Tick tick;
    int unseen_ticks = 0;
  };

  HWND window_ = nullptr;
  UINT_PTR next_id_ = kFirstId;
  std::unordered_map<UINT_PTR, std::shared_ptr<Timer>> running_;
};

}  // namespace sim
