#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "simulator/lmgui2/timers.h"
#include "simulator/lmgui2/tree/element.h"

namespace sim {

// Moves numeric attributes evenly from their present values to their targets.
struct Animation {
  struct Track {
    std::wstring attribute;
    float target;
    float start = 0;
  };

  std::weak_ptr<Element> element;
  std::vector<Track> tracks;
  std::chrono::milliseconds duration{};
  std::function<void()> on_done;  // Not called when the animation is stopped.
};

void StartAnimation(Animation animation, Timers& timers);

}  // namespace sim
