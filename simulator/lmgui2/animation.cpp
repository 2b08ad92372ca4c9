#include "simulator/lmgui2/animation.h"

#include <windows.h>

#include <cmath>

namespace sim {
namespace {

constexpr UINT kFrameMs = 20;

// False when the animation is over.
bool ShowFrame(const Animation& animation, int round, ULONGLONG started) {
  const std::shared_ptr<Element> element = animation.element.lock();
  if (!element || element->animation_round() != round) return false;
  const std::chrono::duration<float> elapsed =
      std::chrono::milliseconds{GetTickCount64() - started};
  const bool done = elapsed >= animation.duration;
  const float progress = done ? 1 : elapsed / animation.duration;
  for (const Animation::Track& track : animation.tracks) {
    element->SetAttribute(track.attribute, std::lerp(track.start, track.target, progress));
  }
  if (done && animation.on_done) animation.on_done();
  return !done;
}

}  // namespace

void StartAnimation(Animation animation, Timers& timers) {
  const std::shared_ptr<Element> element = animation.element.lock();
  if (!element) return;
  for (Animation::Track& track : animation.tracks) {
    const AttributeValue now = element->style().Get(track.attribute);
    track.start = std::holds_alternative<float>(now) ? std::get<float>(now) : track.target;
  }
  timers.Start(Timers::Kind::kRepeating, kFrameMs,
               [animation = std::move(animation), round = element->animation_round(),
                started = GetTickCount64()] { return ShowFrame(animation, round, started); });
}

}  // namespace sim
