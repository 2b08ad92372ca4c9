#include "tgwin/lists/scroll_dialog.h"

#include <utility>

#include "tgwin/graphics/bitmap.h"
#include "tgwin/graphics/regions.h"

HRESULT CTGScrollDlg::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {{"height", AsNumber(content_height_), kTgChanged}};
  return TgSetAttribute(CTgListImpl::SetAttribute(name, value, loading), attributes, name, value);
}

// The other children reach under the bar, and would win over it by their order.
int CTGScrollDlg::HitTest(POINT point, bool flag) {
  const int hit = only_draws_children_ ? 0 : HitTestBar(point, flag);
  return hit ? hit : CTgDialog::HitTest(point, flag);
}

TgReply CTGScrollDlg::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (bar_) return CTgListImpl::OnMessage(message, wparam, lparam);
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): without a bar, the wheel goes to the parent.
  return CTgDialog::OnMessage(message, wparam, lparam);
}

bool CTGScrollDlg::LoadChildren(const TiXmlElement* first) {
  std::shared_ptr<CTgScrollBarBase> kept = std::exchange(bar_, nullptr);
  std::erase(children_, kept);
  const bool loaded = CTgDialog::LoadChildren(first);
  bar_ = std::move(kept);
  CreateScrollBar();
  return loaded;
}

void CTGScrollDlg::CreateScrollBar() {
  if (!bar_) bar_ = std::make_shared<CTgScrollBar>();
  Adopt(*bar_);
  children_.push_back(bar_);
}

bool CTGScrollDlg::RemoveChild(const CTgWindow* child, bool destroy) {
  if (child == bar_.get()) bar_.reset();
  return CTgDialog::RemoveChild(child, destroy);
}

void CTGScrollDlg::OnDestroy() {
  bar_.reset();
  CTgListImpl::OnDestroy();
}

// The buffer reaches back to the origin, so that it has the children's coordinates. The bar is
// painted twice, once as a child, which makes its thumb darker than a list's.
void CTGScrollDlg::OnPaint(HDC dc) {
  const RECT rect = GetRect();
  const auto [width, height] = TgSizeOf(rect);
  CTgBitmap buffer;
  if (TgIsEmpty(rect) || !buffer.CreateDib(rect.right, rect.bottom)) return;
  BitBlt(buffer.dc(), rect.left, rect.top, width, height, dc, rect.left, rect.top, SRCCOPY);

  const UniqueRegion clip = TgRegionWithin(rect, paint_clip());
  SetBkMode(buffer.dc(), TRANSPARENT);
  SelectClipRgn(buffer.dc(), clip.get());
  DrawBackground(buffer.dc());
  PaintText(buffer.dc(), rect);
  PaintItemsAndBar(buffer.dc(), clip.get(), children_);
  buffer.BlitToDC(dc, rect.left, rect.top, width, height, rect.left, rect.top);
}
