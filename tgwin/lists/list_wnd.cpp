#include "tgwin/lists/list_wnd.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/text.h"
#include "tgwin/core/markup.h"
#include "tgwin/graphics/bitmap.h"
#include "tgwin/graphics/regions.h"
#include "tgwin/lists/list_item.h"
#include "tgwin/window/messages.h"
#include "tgwin/window/notifications.h"

namespace {

struct Actions {
  TgMouseEvent event;
  TgListAction on_bar;
  TgListAction on_row;
};

constexpr Actions kActions[] = {
    {TgMouseEvent::kClick, kTgBarClick, kTgRowClick},
    {TgMouseEvent::kLeftDown, kTgBarLeftDown, kTgRowLeftDown},
    {TgMouseEvent::kRightClick, kTgBarRightClick, kTgRowRightClick},
    {TgMouseEvent::kRightDown, kTgBarRightDown, kTgRowRightDown},
    {TgMouseEvent::kEnter, kTgBarEnter, kTgRowEnter},
    {TgMouseEvent::kLeave, kTgBarLeave, kTgRowLeave},
    {TgMouseEvent::kDoubleClick, kTgBarDoubleClick, kTgRowDoubleClick},
};

// The part of `rect` inside the control, from the control's local coordinates to its parent's.
RECT ToParent(const CTgWindow& control, RECT rect) {
  const RECT& bounds = control.GetRect();
  const RECT local = TgRectOf(TgSizeOf(bounds));
  IntersectRect(&rect, &rect, &local);
  OffsetRect(&rect, bounds.left, bounds.top);
  return rect;
}

}  // namespace

CTgListWnd::CTgListWnd() {
  message_window_.Create();
  message_window_.set_sink(this);
}

CTgListWnd::~CTgListWnd() {
  if (bar_) bar_->Destroy();
  message_window_.set_sink(nullptr);
  message_window_.DestroyWindow();
}

bool CTgListWnd::Load(const TiXmlElement* element) {
  if (!CTgListImpl::Load(element)) return false;
  CreateScrollBar();
  return true;
}

HRESULT CTgListWnd::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"scrollclass", AsText(bar_tag_), kTgChanged},
      {"externline", AsNumber(rows_run_under_bar_), kTgChanged},
      {"wheelmove", AsNumber(wheel_step_), kTgChanged},
  };
  return TgSetAttribute(CTgListImpl::SetAttribute(name, value, loading), attributes, name, value);
}

bool CTgListWnd::LoadChildren(const TiXmlElement* first) {
  SendMessage(WM_DESTROY);
  for (const TiXmlElement* element : TgElementsFrom(first)) {
    const auto row =
        std::dynamic_pointer_cast<CTgListItem>(TgWindowPtr{CreateChild(element->ValueStr())});
    if (!row) continue;
    AdoptThroughMessageWindow(*row);
    row->Load(element);
    children_.push_back(row);
  }
  return true;
}

std::unique_ptr<CTgWindow> CTgListWnd::CreateChild(std::string_view tag) {
  std::unique_ptr<CTgWindow> child = CTgListImpl::CreateChild(tag);
  if (child || tag != CTgListItem::kTag) return child;
  auto row = std::make_unique<CTgListItem>();
  row->set_creator(creator());
  return row;
}

void CTgListWnd::CreateScrollBar() {
  if (bar_) std::exchange(bar_, nullptr)->Destroy();
  const auto bar = std::dynamic_pointer_cast<CTgScrollBarBase>(TgWindowPtr{CreateChild(bar_tag_)});
  if (!bar) return;
  if (!bar->IsClass(CTgWindowScollBar::kTag) && !dynamic_cast<CTgWindowScollBar*>(bar.get()))
    return;
  AdoptThroughMessageWindow(*bar);
  bar_ = bar;
}

void CTgListWnd::AdoptThroughMessageWindow(CTgWindow& control) const {
  control.SetParent(handle());
  control.SetHostHwnd(message_window());
}

bool CTgListWnd::ReorderItems(std::span<const int> order) {
  if (order.size() != children_.size()) return false;
  std::vector<TgWindowPtr> unplaced = CopyChildren();
  std::vector<TgWindowPtr> reordered;
  for (const int index : order) {
    if (!HasRow(index) || !unplaced[index]) return false;
    reordered.push_back(std::move(unplaced[index]));
  }
  children_ = std::move(reordered);
  return true;
}

bool CTgListWnd::ScrollToItem(int index) {
  if (!HasRow(index)) return false;
  ScrollToY(children_[index]->GetRect().top, /*update=*/true);
  return true;
}

SIZE CTgListWnd::GetContentSize() {
  int64_t height = 0;
  for (const TgWindowPtr& row : children_) height += row->QuerySize({}, /*bounded=*/true).cy;
  return {0, TgClampScrolled(height)};
}

int CTgListWnd::FindRowIndex(int row_handle) const {
  const auto row = std::ranges::find(children_, row_handle, &CTgWindow::handle);
  return row == children_.end() ? kTgNoRow : static_cast<int>(row - children_.begin());
}

TgReply CTgListWnd::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case TGM_ITEM_INDEX:
      return FindRowIndex(static_cast<int>(wparam));
    case TGM_SCROLLBAR_BUTTON:
      return 1;
    default:
      return CTgListImpl::OnMessage(message, wparam, lparam);
  }
}

void CTgListWnd::OnPlace(const WINDOWPOS& placement) {
  m_tgTimerScroll = {};
  CTgListImpl::OnPlace(placement);
}

void CTgListWnd::OnPaint(HDC dc) {
  const RECT rect = GetRect();
  const auto [width, height] = TgSizeOf(rect);
  CTgBitmap buffer;
  if (!buffer.CreateDib(width, height)) return;
  buffer.BlitFromDC(width, height, dc, rect.left, rect.top);

  const UniqueRegion clip = TgLocalRegion(rect, paint_clip());
  SetBkMode(buffer.dc(), TRANSPARENT);
  SelectClipRgn(buffer.dc(), clip.get());
  DrawBackground(buffer.dc());
  PaintText(buffer.dc(), GetLocalRect());
  PaintItemsAndBar(buffer.dc(), clip.get(), items_in_view());
  buffer.BlitToDC(dc, rect.left, rect.top, width, height, 0, 0);
}

void CTgListWnd::OnChildMouse(TgMouseEvent event, CTgWindow& child, POINT) {
  const auto* actions = std::ranges::find(kActions, event, &Actions::event);
  if (actions == std::end(kActions)) return;
  TgListNotice notice{.header = TgAnonymousHeader(host(), kTgNotifyList),
                      .list_id = id(),
                      .action = &child == bar_.get() ? actions->on_bar : actions->on_row,
                      .row_index = FindRowIndex(child.handle()),
                      .list_class = GetClassName(),
                      .target_id = child.id(),
                      .target_class = child.GetClassName()};
  TgSendNotice(host(), notice.header);
}

void CTgListWnd::OnHoverSettled(CTgWindow* child, POINT) {
  if (child) ReportTip(child->GetTip());
}

LRESULT CTgListWnd::ProcessMsg(UINT message, WPARAM wparam, LPARAM lparam, BOOL& handled) {
  const TgWindowPtr self = KeepAlive();
  switch (message) {
    case WM_NOTIFY:
      if (const TgRedrawNotice* request = TgAsRedrawNotice(message_window(), lparam)) {
        ForwardRedraw(request->handle, request->rect);
        return 0;
      }
      [[fallthrough]];
    case TGM_TIP_CHANGED:
    case TGM_REALWND_HOST:
    case TGM_IS_LAYERED:
      return host() ? ::SendMessageW(host(), message, wparam, lparam) : 0;
    case WM_TIMER:
      if (wparam != kSmoothScrollTimer) break;
      StepSmoothScroll();
      return 0;
  }
  handled = FALSE;
  return 0;
}

void CTgListWnd::ForwardRedraw(int sender_handle, const RECT& rect) {
  TgWindowPtr target = FromHandle(sender_handle);
  while (target && target->parent_handle() != handle()) target = target->GetParent();
  if (!target) return;
  const bool whole = target->handle() == sender_handle;
  NotifyRedraw(ToParent(*this, whole ? target->GetRect() : ToParent(*target, rect)));
}

void CTgListWnd::StepSmoothScroll() {
  if (!HasVisibleBar()) return;
  if (m_tgTimerScroll.IsIdle()) EndSmoothScroll();
  Trace(Format(L"TimerScroll:before:m_tgTimerScroll=%s\n", m_tgTimerScroll.Describe()));
  Scroll(m_tgTimerScroll.Advance());
  if (m_tgTimerScroll.HasArrived()) EndSmoothScroll();
  Trace(Format(L"TimerScroll:end:m_tgTimerScroll=%s\n", m_tgTimerScroll.Describe()));
}

void CTgListWnd::EndSmoothScroll() {
  KillTimer(message_window(), kSmoothScrollTimer);
  m_tgTimerScroll = {};
}

void CTgListWnd::Trace(const std::wstring& text) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  const std::wstring time =
      Format(L"{ %02d %02d %02d %03d }\n", now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
  OutputDebugStringW((text + time).c_str());
}
