#pragma once

#include "tgwin/containers/routing_dialog.h"

// A container that hands the mouse to its children itself, and tells a listener about it instead of
// the host window.
class CTgOwnerEventDlg : public CTgRoutingDialog {
 public:
  static constexpr char kTag[] = "ownereventdlg";

  // Each is called after the child has had its message, with the point in the host's client
  // coordinates. A listener may remove or reload any control.
  class IChildCtrlEventListener {
   public:
    virtual void OnChildLButtonDown(CTgOwnerEventDlg&, CTgWindow& /*child*/, POINT) {}
    virtual void OnChildClick(CTgOwnerEventDlg&, CTgWindow& /*child*/, POINT) {}
    virtual void OnChildRButtonDown(CTgOwnerEventDlg&, CTgWindow& /*child*/, POINT) {}
    virtual void OnChildRButtonUp(CTgOwnerEventDlg&, CTgWindow& /*child*/, POINT) {}
    virtual void OnChildMouseEnter(CTgOwnerEventDlg&, CTgWindow& /*child*/, POINT) {}
    virtual void OnChildMouseLeave(CTgOwnerEventDlg&, CTgWindow& /*child*/) {}
    virtual void OnChildMouseWheel(CTgOwnerEventDlg&, CTgWindow& /*child*/, short /*delta*/,
                                   UINT /*keys*/, POINT) {}
    virtual void OnChildDblClick(CTgOwnerEventDlg&, CTgWindow& /*child*/, POINT) {}
    virtual void OnChildMouseMove(CTgOwnerEventDlg&, CTgWindow& /*child*/, POINT) {}

   protected:
    ~IChildCtrlEventListener() = default;
  };

  const char* GetClassName() const override { return kTag; }
  TgReply OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

  // In list order, floating or not.
  int HitTestChildren(POINT point, bool flag) override;

  // Borrowed; may be null.
  void set_listener(IChildCtrlEventListener* listener) { listener_ = listener; }

 protected:
  void OnChildMouse(TgMouseEvent event, CTgWindow& child, POINT point) override;
  void OnHoverSettled(CTgWindow* child, POINT point) override;

  // Hands the message to the hovered child and answers its result.
  virtual LRESULT OnWheel(WPARAM wparam, LPARAM lparam);

 private:
  IChildCtrlEventListener* listener_ = nullptr;
  bool routing_wheel_ = false;
};
