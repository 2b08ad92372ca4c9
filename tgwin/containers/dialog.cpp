#include "tgwin/containers/dialog.h"

#include <algorithm>

#include "tgwin/containers/tab_ctrl.h"
#include "tgwin/containers/tag_table.h"
#include "tgwin/controls/real_window.h"
#include "tgwin/core/markup.h"

bool CTgDialog::Load(const TiXmlElement* element) {
  return CTgPanel::Load(element) && LoadChildren(element->FirstChildElement());
}

bool CTgDialog::LoadChildren(const TiXmlElement* first) {
  SendMessage(WM_DESTROY);
  for (const TiXmlElement* element : TgElementsFrom(first)) {
    TgWindowPtr child = CreateChild(element->ValueStr());
    if (!child) continue;
    Adopt(*child);
    child->Load(element);
    children_.push_back(std::move(child));
  }
  return true;
}

std::unique_ptr<CTgWindow> CTgDialog::CreateChild(std::string_view tag) {
  if (auto child = TgCreateByTag(TgBuiltInTags(), tag, creator_)) return child;
  return creator_ ? creator_->CreateControl(tag) : nullptr;
}

bool CTgDialog::RemoveChild(const CTgWindow* child, bool destroy) {
  const auto entry = std::ranges::find(children_, child, &TgWindowPtr::get);
  if (entry == children_.end()) return false;
  const TgWindowPtr removed = std::move(*entry);
  children_.erase(entry);
  if (destroy) removed->Destroy();
  Relayout();
  return true;
}

bool CTgDialog::RemoveChildById(int id, bool destroy) {
  const auto entry = std::ranges::find(children_, id, &CTgWindow::id);
  return entry != children_.end() && RemoveChild(entry->get(), destroy);
}

void CTgDialog::ShowRealWindows(bool show) {
  const bool visible = show && IsVisibleDeep();
  for (const TgWindowPtr& child : CopyChildren()) {
    const bool child_visible = visible && !child->IsHidden();
    if (child->IsClass(CTgRealWnd::kTag) || child->IsClass(CTgRealWnd2::kTag)) {
      static_cast<CTgRealWnd&>(*child).ShowHostedWindow(child_visible);
    } else if (child->IsClass(CTgDialog::kTag) || child->IsClass(CTgDialogButton::kTag)) {
      static_cast<CTgDialog&>(*child).ShowRealWindows(child_visible);
    } else if (child->IsClass(CTgTabCtrl::kTag)) {
      static_cast<CTgTabCtrl&>(*child).ShowRealWindows(visible);
    }
  }
}

void CTgDialog::OnShow(bool visible) {
  CTgPanel::OnShow(visible);
  ShowRealWindows(visible);
}

bool CTgDialogButton::Load(const TiXmlElement* element) {
  const bool loaded = CTgDialog::Load(element);
  only_draws_children_ = true;
  return loaded;
}
