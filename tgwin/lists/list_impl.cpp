#include "tgwin/lists/list_impl.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "common/scope_exit.h"
#include "tgwin/graphics/geometry.h"
#include "tgwin/lists/list_item.h"
#include "tgwin/window/messages.h"

namespace {

constexpr int kPixelsPerWheelNotch = 65;

}  // namespace

int TgClampScrolled(int64_t pixels) {
  constexpr int64_t kFarthest = 1 << 30;
  return static_cast<int>(std::clamp(pixels, -kFarthest, kFarthest));
}

template <typename Base>
bool CTgListImpl<Base>::Paint(HDC dc, HRGN clip) {
  if (!this->MeetsClip(clip)) return false;
  paint_clip_ = clip;
  const ScopeExit forget_clip{[this] { paint_clip_ = nullptr; }};
  this->SendMessage(WM_PAINT, reinterpret_cast<WPARAM>(dc));
  return true;
}

template <typename Base>
TgReply CTgListImpl<Base>::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_MOUSEWHEEL:
      return OnWheel(GET_WHEEL_DELTA_WPARAM(wparam));
    case TGM_SCROLL_MOVED:
      if (wparam) ArrangeItems(-TgClampScrolled(static_cast<int>(wparam)), /*update=*/false);
      return 1;
    default:
      return Base::OnMessage(message, wparam, lparam);
  }
}

template <typename Base>
bool CTgListImpl<Base>::OnChildMessage(void*, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_MOUSEWHEEL) this->SendMessage(message, wparam, lparam);
  return true;
}

template <typename Base>
void CTgListImpl<Base>::SetScrollPos(int position, bool update) {
  if (!bar_) return;
  bar_->SetPos(position);
  if (update) UpdateLayout(/*changed=*/false);
}

template <typename Base>
void CTgListImpl<Base>::ScrollToY(int y, bool update) {
  if (!bar_) return;
  const int position = bar_->ClampPos(y - content_top_);
  if (position != bar_->position()) SetScrollPos(position, update);
}

template <typename Base>
void CTgListImpl<Base>::ScrollBy(int distance) {
  if (bar_) SetScrollPos(bar_->ClampPos(int64_t{bar_->position()} - distance), /*update=*/true);
}

template <typename Base>
void CTgListImpl<Base>::UpdateLayout(bool changed) {
  const RECT viewport = GetViewport();
  content_left_ = viewport.left;
  content_width_ = TgWidth(viewport);
  content_top_ = viewport.top;
  if (bar_) {
    const int bar_width = bar_->QuerySize({}, /*bounded=*/true).cx;
    bar_->Place({viewport.right - bar_width, viewport.top}, {bar_width, TgHeight(viewport)});
    bar_->SetRange(TgHeight(viewport), TgClampScrolled(GetContentHeight()));
    if (HasVisibleBar() && !ItemsRunUnderBar()) content_width_ -= bar_width;
  }
  ArrangeItems(bar_ ? -bar_->position() : 0, changed);
}

template <typename Base>
void CTgListImpl<Base>::ArrangeItems(int distance, bool update) {
  const TgWindowPtr self = this->KeepAlive();
  const RECT viewport = GetViewport();
  const unsigned arrangement = ++arrangement_;
  content_top_ += distance;
  items_in_view_.clear();

  int64_t y = content_top_;
  for (const TgWindowPtr& item : this->CopyChildren()) {
    if (item == bar_ || item->destroyed()) continue;
    const int height = item->QuerySize().cy;
    const bool in_view = y + height >= viewport.top && y <= viewport.bottom;
    if (in_view) items_in_view_.push_back(item);
    item->SetAttribute("viewvisible", in_view ? "1" : "0", /*loading=*/true);
    item->Place({content_left_, TgClampScrolled(y)}, {content_width_, height},
                update ? 0 : kTgScrolledOnly);
    // A notification has led to a newer arrangement, which the rest of this one would undo.
    if (arrangement != arrangement_) return;
    y += height;
  }
  this->Redraw();
}

template <typename Base>
void CTgListImpl<Base>::OnPlace(const WINDOWPOS& placement) {
  const SIZE old_size = TgSizeOf(this->GetRect());
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the panel would lay out a second time.
  CTgWindow::OnPlace(placement);
  const SIZE size = TgSizeOf(this->GetRect());
  UpdateLayout(size.cx != old_size.cx || size.cy != old_size.cy);
}

template <typename Base>
void CTgListImpl<Base>::OnDestroy() {
  items_in_view_.clear();
  Base::OnDestroy();
}

template <typename Base>
bool CTgListImpl<Base>::OnWheel(int delta) {
  if (!HasVisibleBar()) return false;
  const int64_t step =
      GetWheelStep() ? GetWheelStep() : std::abs(delta) / WHEEL_DELTA * kPixelsPerWheelNotch;
  return Scroll(delta > 0 ? step : -step);
}

template <typename Base>
bool CTgListImpl<Base>::Scroll(int64_t distance) {
  const int old_position = bar_->position();
  const int position = bar_->ClampPos(old_position - distance);
  if (position == old_position) return false;
  bar_->SetPos(position);
  ArrangeItems(old_position - position, /*update=*/false);
  return true;
}

template <typename Base>
int CTgListImpl<Base>::HitTestBar(POINT point, bool flag) const {
  return HasVisibleBar() ? bar_->HitTest(point, flag) : 0;
}

template <typename Base>
int CTgListImpl<Base>::HitTestBarAndItems(POINT point, bool flag) const {
  const int hit = HitTestBar(point, flag);
  return hit ? hit : this->HitTestTopmost(point, flag);
}

template <typename Base>
void CTgListImpl<Base>::PaintItemsAndBar(HDC dc, HRGN clip, const std::vector<TgWindowPtr>& items) {
  for (const TgWindowPtr& item : std::vector{items}) {
    if (!item->IsHidden()) item->Paint(dc, clip);
  }
  if (HasVisibleBar()) bar_->Paint(dc, clip);
}

template class CTgListImpl<CTgDialog>;
template class CTgListImpl<CTgNestedDialog>;
