#include "tgwin/lists/nested_dialog.h"

#include <utility>

#include "tgwin/graphics/geometry.h"
#include "tgwin/skins/skin_table.h"
#include "tgwin/window/drag_messages.h"
#include "tgwin/window/messages.h"

void CTgNestedDialog::DrawBackground(HDC dc) {
  const std::string& skin_name = GetStyle().skin;
  if (skin_name.empty()) return FillBackground(dc, GetLocalRect());
  CTgSkinBase* skin = TgSkinTable::Find(skin_name);
  if (skin) skin->Draw(dc, GetLocalRect(), static_cast<int>(state()));
}

TgReply CTgNestedDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kTgDragOver) {
    RouteDragOver(ToChildren(TgUnpackPoint(wparam)), lparam);
  } else if (message == kTgDragLeave) {
    EndDrag(message, wparam, lparam);
  } else if (message == kTgDrop) {
    EndDrag(message, TgPackPoint(ToChildren(TgUnpackPoint(wparam))), lparam);
  } else {
    return CTgRoutingDialog::OnMessage(message, wparam, lparam);
  }
  return 0;
}

POINT CTgNestedDialog::ToChildren(POINT point) const {
  return {point.x - GetRect().left, point.y - GetRect().top};
}

void CTgNestedDialog::SetOwnCursor() { SetCursor(LoadCursorW(nullptr, IDC_ARROW)); }

RECT CTgNestedDialog::GetLocalRect() const { return TgRectOf(TgSizeOf(GetRect())); }

void CTgNestedDialog::RouteDragOver(POINT point, LPARAM data) {
  const TgWindowPtr target = GetChildAt(point);
  if (target != FromHandle(drag_target_)) EndDrag(kTgDragLeave, 0, 0);
  if (!target) return;
  drag_target_ = target->handle();
  target->SendMessage(kTgDragOver, TgPackPoint(point), data);
}

void CTgNestedDialog::EndDrag(UINT message, WPARAM wparam, LPARAM lparam) {
  const TgWindowPtr target = FromHandle(std::exchange(drag_target_, 0));
  if (target) target->SendMessage(message, wparam, lparam);
}
