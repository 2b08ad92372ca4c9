#include "tgwin/containers/routing_dialog.h"

#include <utility>

#include "tgwin/window/messages.h"

std::wstring CTgRoutingDialog::GetTip() const {
  const TgWindowPtr hovered = GetHoveredChild();
  return hovered ? hovered->GetTip() : CTgDialog::GetTip();
}

void CTgRoutingDialog::OnSetCursor() {
  const TgWindowPtr hovered = GetHoveredChild();
  TgIsEnabled(hovered) ? hovered->OnSetCursor() : SetOwnCursor();
}

TgReply CTgRoutingDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  static constexpr std::pair<UINT, void (CTgRoutingDialog::*)(const TgMouseMessage&)> kRoutes[] = {
      {WM_MOUSEMOVE, &CTgRoutingDialog::RouteMove},
      {WM_LBUTTONDOWN, &CTgRoutingDialog::RouteLeftDown},
      {WM_LBUTTONUP, &CTgRoutingDialog::RouteLeftUp},
      {WM_LBUTTONDBLCLK, &CTgRoutingDialog::RouteDoubleClick},
      {WM_RBUTTONDOWN, &CTgRoutingDialog::RouteRightDown},
      {WM_RBUTTONUP, &CTgRoutingDialog::RouteRightUp},
      {WM_MOUSELEAVE, &CTgRoutingDialog::RouteLeave},
  };
  for (const auto& [routed, route] : kRoutes) {
    if (routed != message) continue;
    (this->*route)({message, wparam, ToChildren(TgUnpackPoint(lparam))});
    return 0;
  }
  if (message != WM_SETCURSOR) return CTgDialog::OnMessage(message, wparam, lparam);
  OnSetCursor();
  return 1;
}

void CTgRoutingDialog::ReportTip(const std::wstring& tip) const {
  if (host()) ::SendMessageW(host(), TGM_TIP_CHANGED, reinterpret_cast<WPARAM>(tip.c_str()), 0);
}

void CTgRoutingDialog::RouteMove(const TgMouseMessage& mouse) {
  if (const TgWindowPtr pressed = FromHandle(pressed_)) {
    mouse.PassTo(*pressed);
    return Report(TgMouseEvent::kPressedMove, *pressed, mouse.point);
  }
  const TgWindowPtr child = GetChildAt(mouse.point);
  if (child) {
    if (TgIsEnabled(child)) mouse.PassTo(*child);
    Report(TgMouseEvent::kMove, *child, mouse.point);
    if (child->handle() == hovered_) return;
  }
  MoveHoverTo(child, mouse.point);
}

void CTgRoutingDialog::MoveHoverTo(const TgWindowPtr& child, POINT point) {
  if (const TgWindowPtr old = GetHoveredChild(); TgIsEnabled(old)) {
    old->EndHover();
    Report(TgMouseEvent::kLeave, *old, point);
  }
  hovered_ = child ? child->handle() : 0;
  if (child) Report(TgMouseEvent::kEnter, *child, point);
  if (TgIsEnabled(child)) child->ModifyStateAndRedraw(kTgHovered, 0);
  if (!destroyed()) OnHoverSettled(GetHoveredChild().get(), point);
}

void CTgRoutingDialog::RouteLeftDown(const TgMouseMessage& mouse) {
  const TgWindowPtr child = GetChildAt(mouse.point);
  if (!TgIsEnabled(child)) return;
  pressed_ = child->handle();
  child->ModifyStateAndRedraw(kTgPushed, 0);
  mouse.PassTo(*child);
  Report(TgMouseEvent::kLeftDown, *child, mouse.point);
}

// The press is over before anyone hears of it: a click may well run a modal loop.
void CTgRoutingDialog::RouteLeftUp(const TgMouseMessage& mouse) {
  const TgWindowPtr pressed = TgTakeControl(pressed_);
  if (!pressed) return;
  const bool clicked = GetChildAt(mouse.point) == pressed;
  pressed->ModifyStateAndRedraw(0, kTgPushed);
  mouse.PassTo(*pressed);
  if (clicked) return Report(TgMouseEvent::kClick, *pressed, mouse.point);

  if (hovered_ == pressed->handle()) hovered_ = 0;
  pressed->EndHover();
  Report(TgMouseEvent::kLeave, *pressed, mouse.point);
}

void CTgRoutingDialog::RouteDoubleClick(const TgMouseMessage& mouse) {
  const TgWindowPtr child = GetChildAt(mouse.point);
  if (!child) return;
  mouse.PassTo(*child);
  Report(TgMouseEvent::kDoubleClick, *child, mouse.point);
}

void CTgRoutingDialog::RouteRightDown(const TgMouseMessage& mouse) {
  const TgWindowPtr child = GetChildAt(mouse.point);
  if (!child) return;
  right_pressed_ = child->handle();
  mouse.PassTo(*child);
  Report(TgMouseEvent::kRightDown, *child, mouse.point);
}

void CTgRoutingDialog::RouteRightUp(const TgMouseMessage& mouse) {
  const TgWindowPtr pressed = TgTakeControl(right_pressed_);
  if (!pressed || GetChildAt(mouse.point) != pressed) return;
  mouse.PassTo(*pressed);
  Report(TgMouseEvent::kRightClick, *pressed, mouse.point);
}

void CTgRoutingDialog::RouteLeave(const TgMouseMessage&) {
  const TgWindowPtr hovered = TgTakeControl(hovered_);
  const TgWindowPtr pressed = TgTakeControl(pressed_);
  right_pressed_ = 0;
  if (hovered) hovered->EndHover();
  if (pressed) pressed->ModifyStateAndRedraw(0, kTgPushed);
  const TgWindowPtr& left = pressed ? pressed : hovered;
  if (left) Report(TgMouseEvent::kLeave, *left, {});
}

void CTgRoutingDialog::Report(TgMouseEvent event, CTgWindow& child, POINT point) {
  if (!child.destroyed()) OnChildMouse(event, child, point);
}
