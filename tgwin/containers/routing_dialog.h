#pragma once

#include <string>

#include "tgwin/containers/dialog.h"
#include "tgwin/window/mouse_routing.h"

// What the mouse has just done to a child of a CTgRoutingDialog. The child has had its message.
enum class TgMouseEvent {
  kMove,         // Also over a disabled child, which does not get the message.
  kPressedMove,  // The child holds the left button; the point may lie anywhere.
  kEnter,        // Also for a disabled child. Its hover bit is not set yet.
  kLeave,        // Or a press has ended away from it. For WM_MOUSELEAVE the point is (0, 0).
  kLeftDown,
  kClick,  // The left button came up over the child that it went down on.
  kRightDown,
  kRightClick,  // The same for the right button.
  kDoubleClick,
};

// A container that is hit as one control, and itself hands the mouse to its children and keeps
// their hover and pushed bits. The hooks may remove or reload anything, and are never called for a
// child that is destroyed.
class CTgRoutingDialog : public CTgDialog {
 public:
  // The hovered child's, if there is one.
  std::wstring GetTip() const override;
  void OnSetCursor() override;

  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the children are left out.
  int HitTest(POINT point, bool flag) override { return CTgWindow::HitTest(point, flag); }
  TgReply OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

  // The handle of the control that gets the mouse at a point in the children's coordinates, or 0.
  virtual int HitTestChildren(POINT point, bool flag) = 0;

 protected:
  // The point is in the children's coordinates.
  virtual void OnChildMouse(TgMouseEvent event, CTgWindow& child, POINT point) = 0;

  // Ends every move but those within the hovered child and those with a child pressed. `child` is
  // the one hovered from now on, with its hover bit set unless it is disabled; null for none.
  virtual void OnHoverSettled(CTgWindow* child, POINT point) = 0;

  // From the coordinates of this control's own rectangle to those of its children.
  virtual POINT ToChildren(POINT point) const { return point; }

  // The cursor while no enabled child is hovered.
  virtual void SetOwnCursor() { CTgDialog::OnSetCursor(); }

  TgWindowPtr GetChildAt(POINT point) { return FromHandle(HitTestChildren(point, /*flag=*/true)); }
  TgWindowPtr GetHoveredChild() const { return FromHandle(hovered_); }

  // Sends TGM_TIP_CHANGED to the host window.
  void ReportTip(const std::wstring& tip) const;

 private:
  void RouteMove(const TgMouseMessage& mouse);
  void RouteLeftDown(const TgMouseMessage& mouse);
  void RouteLeftUp(const TgMouseMessage& mouse);
  void RouteDoubleClick(const TgMouseMessage& mouse);
  void RouteRightDown(const TgMouseMessage& mouse);
  void RouteRightUp(const TgMouseMessage& mouse);
  void RouteLeave(const TgMouseMessage& mouse);
  void MoveHoverTo(const TgWindowPtr& child, POINT point);
  void Report(TgMouseEvent event, CTgWindow& child, POINT point);

  // Handles of children.
  int hovered_ = 0;
  int pressed_ = 0;
  int right_pressed_ = 0;
};
