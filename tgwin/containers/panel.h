#pragma once

#include <vector>

#include "tgwin/window/container_wnd.h"

// A container of arbitrary controls, which it places by their "pos" and paints in list order. It
// draws no text of its own.
class CTgPanel : public CTgContainerWnd {
 public:
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;
  void OnHostMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void SetHostHwnd(HWND host) override;

  // Floating children first, then the others, each in list order; else the panel itself.
  int HitTest(POINT point, bool flag) override;
  bool Paint(HDC dc, HRGN clip) override;
  TgReply OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

  // A direct child wins over a deeper one.
  TgWindowPtr FindChildById(int id) override;
  void Relayout() override;
  void PositionChild(CTgWindow& child) override;

  // A loop that may lead to a notification goes over a copy.
  const std::vector<TgWindowPtr>& children() const { return children_; }
  std::vector<TgWindowPtr> CopyChildren() const { return children_; }

 protected:
  void OnPaint(HDC) override {}
  void OnPlace(const WINDOWPOS& placement) override;
  void OnDestroy() override { DestroyAll(children_); }

  // Places the child as if the panel's rectangle were `rect`.
  void PositionChildIn(CTgWindow& child, const RECT& rect) const;

  // The hit test of the children alone, from the last to the first.
  int HitTestTopmost(POINT point, bool flag) const;

  // The visible children, with the panel's font and colours in the device context.
  void PaintChildren(HDC dc, HRGN clip);

  std::vector<TgWindowPtr> children_;

  // The panel is hit as one unit; its children get mouse moves only.
  bool only_draws_children_ = false;

 private:
  void ForwardMouseMove(WPARAM keys, POINT point);
};
