#include "simulator/lmgui2/mouse.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "common/reversed.h"

namespace sim {

bool Mouse::HandleMessage(HWND window, UINT message, LPARAM lparam) {
  switch (message) {
    case WM_MOUSEMOVE:
      Dispatch(MouseEvent::kMove, MoveTo(window, lparam));
      return true;
    case WM_LBUTTONDOWN:
      Press(window, MoveTo(window, lparam));
      return true;
    case WM_LBUTTONUP:
      Release(MoveTo(window, lparam));
      return true;
    case WM_MOUSELEAVE:
      watching_for_leave_ = false;
      Hover({});
      return true;
    case WM_CAPTURECHANGED:
      // The release will go to another window, and a drag must not be left running.
      if (reinterpret_cast<HWND>(lparam) != window && !std::exchange(pressed_, {}).empty()) {
        Dispatch(MouseEvent::kUp, ChainTo(&document_.top()));
      }
      return true;
    default:
      return false;
  }
}

Mouse::Chain Mouse::ChainTo(Element* element) {
  Chain chain;
  for (; element; element = element->parent()) chain.push_back(element->shared_from_this());
  std::ranges::reverse(chain);
  return chain;
}

Mouse::Chain Mouse::MoveTo(HWND window, LPARAM position) {
  point_ = {GET_X_LPARAM(position), GET_Y_LPARAM(position)};
  const Chain chain = ChainTo(view_.HitTest(point_));
  if (!chain.empty() && !watching_for_leave_) {
    TRACKMOUSEEVENT request{sizeof request, TME_LEAVE, window, 0};
    watching_for_leave_ = TrackMouseEvent(&request);
  }
  Hover(chain);
  return chain.empty() ? ChainTo(&document_.top()) : chain;
}

void Mouse::Hover(const Chain& chain) {
  const Chain before = std::exchange(hovered_, chain);
  if (before == chain) return;
  const auto leave = [&] {
    if (!before.empty()) Dispatch(MouseEvent::kOut, before);
  };
  const auto enter = [&] {
    if (!chain.empty()) Dispatch(MouseEvent::kOver, chain);
  };
  if (over_before_out_) {
    enter();
    leave();
  } else {
    leave();
    enter();
  }
}

void Mouse::Press(HWND window, const Chain& target) {
  SetCapture(window);
  pressed_ = target;
  Dispatch(MouseEvent::kDown, target);
}

void Mouse::Release(const Chain& target) {
  Chain common = std::exchange(pressed_, {});
  if (!common.empty()) ReleaseCapture();
  common.erase(std::ranges::mismatch(common, target).in1, common.end());
  Dispatch(MouseEvent::kUp, target);
  Dispatch(MouseEvent::kClick, common);
}

void Mouse::Dispatch(MouseEvent event, const Chain& chain) {
  for (const auto& element : chain) Deliver(event, *element, /*capturing=*/true);
  for (const auto& element : Reversed{chain}) {
    Deliver(event, *element, /*capturing=*/false);
  }
}

void Mouse::Deliver(MouseEvent event, const Element& element, bool capturing) {
  std::vector<Listener> due;
  std::ranges::copy_if(element.listeners, std::back_inserter(due), [&](const Listener& listener) {
    return listener.event == event && listener.captures == capturing;
  });
  for (const Listener& listener : due) {
    // An earlier listener may have unbound it, or removed the element.
    if (std::ranges::find(element.listeners, listener) != element.listeners.end()) {
      notify_(listener, point_);
    }
  }
}

}  // namespace sim
