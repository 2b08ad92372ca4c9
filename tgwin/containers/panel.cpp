#include "tgwin/containers/panel.h"

#include <algorithm>

#include "tgwin/graphics/geometry.h"
#include "tgwin/window/messages.h"
#include "tgwin/window/text_dc_state.h"

HRESULT CTgPanel::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {{"onlydrawchild", AsNumber(only_draws_children_), kTgChanged}};
  return TgSetAttribute(CTgWindow::SetAttribute(name, value, loading), attributes, name, value);
}

void CTgPanel::OnHostMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  for (const TgWindowPtr& child : CopyChildren()) {
    if (!child->destroyed()) child->OnHostMessage(message, wparam, lparam);
  }
}

void CTgPanel::SetHostHwnd(HWND host) {
  CTgWindow::SetHostHwnd(host);
  for (const TgWindowPtr& child : children_) child->SetHostHwnd(host);
}

int CTgPanel::HitTest(POINT point, bool flag) {
  if (!PtInRect(&GetRect(), point)) return 0;
  if (only_draws_children_) return handle();
  for (const bool floating : {true, false}) {
    for (const TgWindowPtr& child : children_) {
      if (child->IsHidden() || child->transparent() || child->floating() != floating) continue;
      if (const int hit = child->HitTest(point, flag)) return hit;
    }
  }
  return handle();
}

int CTgPanel::HitTestTopmost(POINT point, bool flag) const {
  // NOLINTNEXTLINE(modernize-loop-convert): the linter cannot compile std::views::reverse.
  for (auto entry = children_.rbegin(); entry != children_.rend(); ++entry) {
    const TgWindowPtr& child = *entry;
    if (child->IsHidden() || child->transparent()) continue;
    if (const int hit = child->HitTest(point, flag)) return hit;
  }
  return 0;
}

bool CTgPanel::Paint(HDC dc, HRGN clip) {
  if (!CTgWindow::Paint(dc, clip)) return false;
  PaintChildren(dc, clip);
  return true;
}

TgReply CTgPanel::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != WM_MOUSEMOVE) return CTgWindow::OnMessage(message, wparam, lparam);
  ForwardMouseMove(wparam, TgUnpackPoint(lparam));
  return 0;
}

TgWindowPtr CTgPanel::FindChildById(int id) {
  const auto direct = std::ranges::find(children_, id, &CTgWindow::id);
  if (direct != children_.end()) return *direct;
  for (const TgWindowPtr& child : children_) {
    if (!child->IsContainer()) continue;
    if (TgWindowPtr found = static_cast<CTgContainerWnd&>(*child).FindChildById(id)) return found;
  }
  return nullptr;
}

void CTgPanel::Relayout() {
  for (const TgWindowPtr& child : CopyChildren()) {
    if (!child->destroyed()) PositionChild(*child);
  }
}

void CTgPanel::PositionChild(CTgWindow& child) { PositionChildIn(child, GetRect()); }

void CTgPanel::OnPlace(const WINDOWPOS& placement) {
  CTgWindow::OnPlace(placement);
  Relayout();
}

void CTgPanel::PositionChildIn(CTgWindow& child, const RECT& rect) const {
  const RECT inner = GetStyle().Inner(rect);
  child.Place(child.pos().ResolveOrigin(inner), TgSizeOf(inner));
}

void CTgPanel::PaintChildren(HDC dc, HRGN clip) {
  const TgTextDcState text_state{*this, dc};
  for (const TgWindowPtr& child : CopyChildren()) {
    if (!child->IsHidden()) child->Paint(dc, clip);
  }
}

void CTgPanel::ForwardMouseMove(WPARAM keys, POINT point) {
  for (const TgWindowPtr& child : CopyChildren()) {
    if (child->IsHidden() || !PtInRect(&child->GetRect(), point)) continue;
    child->SendMessage(WM_MOUSEMOVE, keys, TgPackPoint(point));
  }
}
