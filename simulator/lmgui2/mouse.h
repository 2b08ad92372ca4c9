#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "simulator/lmgui2/paint/view.h"
#include "simulator/lmgui2/tree/element.h"

namespace sim {

// Turns a window's mouse messages into the events of its elements.
class Mouse {
 public:
  // May change the tree in any way, or destroy the window.
  using Notify = std::function<void(const Listener& listener, POINT point)>;

  // Where the pointer passes from one element to another, the element left hears its mouseout and
  // the one entered its mouseover, each bubbling up from it; `over_before_out` gives their order.
  Mouse(Document& document, View& view, bool over_before_out, Notify notify)
      : document_(document),
        view_(view),
        over_before_out_(over_before_out),
        notify_(std::move(notify)) {}

  // False for a message that is not the mouse's.
  bool HandleMessage(HWND window, UINT message, LPARAM lparam);

 private:
  // From the document's top down to one element. It keeps them alive while their listeners run.
  using Chain = std::vector<std::shared_ptr<Element>>;

  static Chain ChainTo(Element* element);

  // Sends the over and out events, and answers where the pointer's other events go.
  Chain MoveTo(HWND window, LPARAM position);
  void Hover(const Chain& chain);
  void Press(HWND window, const Chain& target);
  void Release(const Chain& target);
  void Dispatch(MouseEvent event, const Chain& chain);
  void Deliver(MouseEvent event, const Element& element, bool capturing);

  Document& document_;
  View& view_;
  bool over_before_out_;
  Notify notify_;
  POINT point_{};
  Chain hovered_;
  Chain pressed_;
  bool watching_for_leave_ = false;
};

}  // namespace sim
