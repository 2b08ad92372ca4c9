#pragma once

#include <windows.h>

#include "tgwin/core/reply.h"
#include "tgwin/view/layer.h"
#include "tgwin/view/parts.h"
#include "tgwin/view/tooltip.h"
#include "tgwin/window/mouse_routing.h"
#include "tgwin/window/notifications.h"

// The mouse of a dialog view. It hands the window's mouse and drag messages to the controls, keeps
// their hover and pushed bits, reports to the window with WM_NOTIFY, and starts moving and
// resizing. A handler may remove or reload any control; one that is destroyed is not reported any
// more.
class TgViewMouse {
 public:
  TgViewMouse(TgViewParts& parts, const TgLayer& layer) : parts_(parts), layer_(layer) {}

  void Attach(HWND window);

  // Also takes the hover and pushed bits back, as the controls outlive the window.
  void Detach();

  // After a reload.
  void ForgetControls() { hovered_ = pressed_ = 0; }

  TgReply OnMessage(UINT message, WPARAM wparam, LPARAM lparam);

 private:
  void RouteMove(const TgMouseMessage& mouse);
  void RouteLeave(const TgMouseMessage& mouse);
  void RouteLeftDown(const TgMouseMessage& mouse);
  void RouteLeftUp(const TgMouseMessage& mouse);
  void RouteDoubleClick(const TgMouseMessage& mouse);
  void RouteRightDown(const TgMouseMessage& mouse);
  void RouteRightUp(const TgMouseMessage& mouse);

  void TrackLeaving();
  void MoveHoverTo(const TgWindowPtr& control);
  void Activate(const CTgWindow& control) const;
  void StartResizing() const;
  void StartMoving() const;
  void Capture();
  void ReleaseCapture();
  void FindResizeBand(POINT screen_point);
  bool ChooseCursor(HWND window_under_mouse) const;
  void Notify(TgNotifyCode code, const CTgWindow& control) const;

  TgViewParts& parts_;
  const TgLayer& layer_;
  HWND window_ = nullptr;
  TgTooltip tooltip_;
  bool tracking_ = false;
  bool captured_ = false;
  int resize_band_ = HTCLIENT;
  TgDragTarget drag_target_;

  // Handles of controls.
  int hovered_ = 0;
  int pressed_ = 0;
  int right_pressed_ = 0;
};

// Reports to a view's own window.
void TgNotifyView(HWND window, TgNotifyCode code, int id, const char* class_name = "");
