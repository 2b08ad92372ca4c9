#include "tgwin/window/mouse_routing.h"

#include <utility>

#include "tgwin/window/drag_messages.h"
#include "tgwin/window/messages.h"

void TgMouseMessage::PassTo(CTgWindow& control) const {
  control.SendMessage(message, keys, TgPackPoint(point));
}

bool TgIsEnabled(const TgWindowPtr& control) { return control && !control->IsDisabledDeep(); }

TgWindowPtr TgTakeControl(int& handle) { return CTgWindow::FromHandle(std::exchange(handle, 0)); }

void TgDragTarget::DragOver(const TgWindowPtr& target, POINT point, LPARAM data) {
  if (!target || target->handle() != handle_) End(kTgDragLeave, 0, 0);
  if (!target) return;
  handle_ = target->handle();
  target->SendMessage(kTgDragOver, TgPackPoint(point), data);
}

void TgDragTarget::End(UINT message, WPARAM wparam, LPARAM lparam) {
  if (const TgWindowPtr target = TgTakeControl(handle_))
    target->SendMessage(message, wparam, lparam);
}
