#include "tgwin/lists/nested_dialog.h"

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
    const POINT point = ToChildren(TgUnpackPoint(wparam));
    drag_target_.DragOver(GetChildAt(point), point, lparam);
  } else if (message == kTgDragLeave) {
    drag_target_.End(message, wparam, lparam);
  } else if (message == kTgDrop) {
    drag_target_.End(message, TgPackPoint(ToChildren(TgUnpackPoint(wparam))), lparam);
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
