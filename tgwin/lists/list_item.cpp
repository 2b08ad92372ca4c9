#include "tgwin/lists/list_item.h"

#include <utility>

#include "common/win/gdi.h"
#include "tgwin/controls/check_box.h"
#include "tgwin/graphics/bitmap.h"
#include "tgwin/graphics/regions.h"
#include "tgwin/window/messages.h"
#include "tgwin/window/notifications.h"

namespace {

// Whoever stacks rows gives them its own width instead.
constexpr int kNominalWidth = 20;

constexpr std::pair<TgMouseEvent, TgRowAction> kActions[] = {
    {TgMouseEvent::kMove, kTgChildMove},
    {TgMouseEvent::kLeftDown, kTgChildLeftDown},
    {TgMouseEvent::kClick, kTgChildClick},
    {TgMouseEvent::kRightDown, kTgChildRightDown},
    {TgMouseEvent::kRightClick, kTgChildRightClick},
    {TgMouseEvent::kLeave, kTgChildLeave},
    {TgMouseEvent::kDoubleClick, kTgChildDoubleClick},
};

}  // namespace

HRESULT CTgListItem::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const auto set_height = [this, loading](std::string_view height) {
    SetHeight(ScaleLength(TgParseLength(height)), loading);
  };
  const TgAttribute attributes[] = {
      {"height", set_height, kTgStored},
      {"viewvisible", AsNumber(view_visible_), kTgChanged},
  };
  return TgSetAttribute(CTgNestedDialog::SetAttribute(name, value, loading), attributes, name,
                        value);
}

void CTgListItem::SetHeight(int height, bool loading) {
  if (height < 0 || height == row_height_) return;
  row_height_ = height;
  needs_layout_ = true;
  if (!loading) RequestReposition();
}

bool CTgListItem::LoadChildren(const TiXmlElement* first) {
  needs_layout_ = true;
  return CTgNestedDialog::LoadChildren(first);
}

void CTgListItem::PositionChild(CTgWindow& child) { PositionChildIn(child, GetLocalRect()); }

// A list translates the requests of its rows' children itself.
POINT CTgListItem::GetRedrawOrigin() const {
  const TgWindowPtr parent = GetParent();
  if (parent && parent->host() != host()) return {};
  return {GetRect().left, GetRect().top};
}

int CTgListItem::HitTestChildren(POINT point, bool flag) {
  return only_draws_children_ ? 0 : HitTestTopmost(point, flag);
}

SIZE CTgListItem::OnMeasure(SIZE, bool) { return {kNominalWidth, row_height_}; }

void CTgListItem::OnPlace(const WINDOWPOS& placement) {
  const bool resized = placement.cx != TgWidth(GetRect()) || placement.cy != TgHeight(GetRect());
  SetRect(TgRectAt(placement.x, placement.y, placement.cx, placement.cy));
  if (resized || !(placement.flags & kTgScrolledOnly)) needs_layout_ = true;
  if (view_visible_ && std::exchange(needs_layout_, false)) Relayout();
}

bool CTgListItem::Paint(HDC dc, HRGN clip) {
  if (!MeetsClip(clip)) return false;
  const ScopedDcState state{dc};
  OffsetViewportOrgEx(dc, GetRect().left, GetRect().top, nullptr);
  PaintClipped(dc, clip);
  return true;
}

void CTgListItem::PaintBuffered(HDC dc, HRGN clip) {
  CTgBitmap buffer;
  if (!MeetsClip(clip) || !buffer.CreateDib(TgWidth(GetRect()), TgHeight(GetRect()))) return;
  SetBkMode(buffer.dc(), TRANSPARENT);
  PaintClipped(buffer.dc(), clip);
  buffer.AlphaBlendTo(dc, GetRect(), GetLocalRect(), kTgOpaque);
}

void CTgListItem::PaintClipped(HDC dc, HRGN clip) {
  const UniqueRegion local_clip = TgLocalRegion(GetRect(), clip);
  TgIntersectClip(dc, local_clip.get());
  PaintNoOffset(dc, local_clip.get());
}

void CTgListItem::PaintNoOffset(HDC dc, HRGN clip) {
  DrawBackground(dc);
  SendMessage(WM_PAINT, reinterpret_cast<WPARAM>(dc));
  PaintChildren(dc, clip);
}

void CTgListItem::OnChildMouse(TgMouseEvent event, CTgWindow& child, POINT) {
  if (event == TgMouseEvent::kClick && child.OpenHref()) return;
  for (const auto& [reported, action] : kActions) {
    if (reported == event) Notify(action, child);
  }
}

void CTgListItem::Notify(TgRowAction action, const CTgWindow& child) const {
  if (child.id() == 0) return;
  TgRowNotice notice{.header = TgAnonymousHeader(host(), kTgNotifyList),
                     .action = action,
                     .row_id = id(),
                     .row_class = GetClassName(),
                     .child_id = child.id(),
                     .child_class = child.GetClassName()};
  // Only a list takes this message.
  const TgWindowPtr parent = GetParent();
  if (const TgReply index = parent ? parent->OnMessage(TGM_ITEM_INDEX, handle(), 0) : TgReply{}) {
    notice.list_id = parent->id();
    notice.row_index = static_cast<int>(*index);
    notice.list_class = parent->GetClassName();
  }
  if (const auto* check = dynamic_cast<const CTgCheckBox*>(&child)) {
    notice.ticked = check->HasState(kTgChecked);
    notice.check_id = check->unique_id();
  }
  TgSendNotice(host(), notice.header);
}
