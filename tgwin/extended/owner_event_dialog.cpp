#include "tgwin/extended/owner_event_dialog.h"

#include "common/scope_exit.h"
#include "tgwin/window/messages.h"

TgReply CTgOwnerEventDlg::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != WM_MOUSEWHEEL) return CTgRoutingDialog::OnMessage(message, wparam, lparam);

  // A child that has no use for the wheel sends it back up, and it must not go round again.
  if (routing_wheel_) return 0;
  routing_wheel_ = true;
  const ScopeExit done{[this] { routing_wheel_ = false; }};
  return OnWheel(wparam, lparam);
}

int CTgOwnerEventDlg::HitTestChildren(POINT point, bool flag) {
  for (const TgWindowPtr& child : children_) {
    if (child->IsHidden() || child->transparent()) continue;
    if (const int hit = child->HitTest(point, flag)) return hit;
  }
  return 0;
}

void CTgOwnerEventDlg::OnChildMouse(TgMouseEvent event, CTgWindow& child, POINT point) {
  if (!listener_) return;
  switch (event) {
    case TgMouseEvent::kMove:
      if (!child.IsDisabledDeep()) listener_->OnChildMouseMove(*this, child, point);
      return;
    case TgMouseEvent::kPressedMove:
      return listener_->OnChildMouseMove(*this, child, point);
    case TgMouseEvent::kEnter:
      return;  // Told once the hover has settled.
    case TgMouseEvent::kLeave:
      return listener_->OnChildMouseLeave(*this, child);
    case TgMouseEvent::kLeftDown:
      return listener_->OnChildLButtonDown(*this, child, point);
    case TgMouseEvent::kClick:
      return listener_->OnChildClick(*this, child, point);
    case TgMouseEvent::kRightDown:
      return listener_->OnChildRButtonDown(*this, child, point);
    case TgMouseEvent::kRightClick:
      return listener_->OnChildRButtonUp(*this, child, point);
    case TgMouseEvent::kDoubleClick:
      return listener_->OnChildDblClick(*this, child, point);
  }
}

void CTgOwnerEventDlg::OnHoverSettled(CTgWindow* child, POINT point) {
  if (!child || child->IsDisabledDeep()) return;
  ReportTip(child->GetTip());
  if (listener_ && !child->destroyed()) listener_->OnChildMouseEnter(*this, *child, point);
}

LRESULT CTgOwnerEventDlg::OnWheel(WPARAM wparam, LPARAM lparam) {
  const TgWindowPtr child = GetHoveredChild();
  if (!child) return 0;
  const LRESULT result = child->SendMessage(WM_MOUSEWHEEL, wparam, lparam);
  if (listener_ && !child->destroyed()) {
    listener_->OnChildMouseWheel(*this, *child, GET_WHEEL_DELTA_WPARAM(wparam),
                                 GET_KEYSTATE_WPARAM(wparam), TgUnpackPoint(lparam));
  }
  return result;
}
