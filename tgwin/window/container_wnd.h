#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "tgwin/window/window.h"

// A control that owns and places other controls.
class CTgContainerWnd : public CTgWindow {
 public:
  bool IsContainer() const final { return true; }

  // At any depth; null when no control has the id.
  virtual TgWindowPtr FindChildById(int id) = 0;

  // Places every child, or one.
  virtual void Relayout() = 0;
  virtual void PositionChild(CTgWindow& child) = 0;

 protected:
  // Makes this container the child's parent, and hands on the host window.
  void Adopt(CTgWindow& child) const {
    child.SetParent(handle());
    child.SetHostHwnd(host());
  }

  template <typename Control>
  static void DestroyAll(std::vector<std::shared_ptr<Control>>& controls) {
    for (const auto& control : std::exchange(controls, {})) control->Destroy();
  }
};
