#include "tgwin/rich_text/rich_text2.h"

#include <utility>

#include "common/scope_exit.h"
#include "tgwin/core/markup.h"
#include "tgwin/dpi/dpi.h"
#include "tgwin/window/messages.h"
#include "tgwin/window/notifications.h"

namespace {

Gdiplus::PointF PointOf(LPARAM packed) {
  const POINT point = TgUnpackPoint(packed);
  return {static_cast<float>(point.x), static_cast<float>(point.y)};
}

// An object that has been replaced meanwhile has no host, so nothing is sent for it.
void Notify(const CTgRichtextObjBase& object, TgNotifyCode code) {
  if (!object.GetNotifyGate()) return;
  const HWND host = object.GetHostHwnd();
  TgRichObjectNotice notice{TgAnonymousHeader(host, code), object.id()};
  TgSendNotice(host, notice.header);
}

void Hover(CTgRichtextObjBase& object) {
  Notify(object, kTgNotifyMouseMove);
  object.ModifyState(0, kTgHovered);
}

// Points `slot` at the style until the answer goes out of scope.
auto UseStyle(const TgStyle*& slot, const TgStyle& style) {
  return ScopeExit{[&slot, previous = std::exchange(slot, &style)] { slot = previous; }};
}

}  // namespace

bool CTgRichText2Wnd::Load(const TiXmlElement* element) {
  if (!CTgWindow::Load(element)) return false;
  LoadObjects(element->FirstChildElement());
  return true;
}

HRESULT CTgRichText2Wnd::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"checkdcvieworg", AsNumber(follows_viewport_), kTgStored},
      {"broadcaststate", AsNumber(hovers_as_one_), kTgStored},
  };
  return TgSetAttribute(CTgWindow::SetAttribute(name, value, loading), attributes, name, value);
}

void CTgRichText2Wnd::OnSetCursor() {
  if (hovered_) return hovered_->OnSetCursor();
  CTgWindow::OnSetCursor();
}

TgReply CTgRichText2Wnd::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_MOUSEMOVE:
      OnMouseMove(PointOf(lparam));
      return 0;
    case WM_LBUTTONDOWN:
      OnButtonDown(PointOf(lparam));
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp(PointOf(lparam));
      return 0;
    case WM_MOUSELEAVE:
      OnMouseLeave();
      return 0;
    default:
      return CTgWindow::OnMessage(message, wparam, lparam);
  }
}

int CTgRichText2Wnd::GetLineHeight() const {
  return TgDpi::Instance().Scale((style_in_use_ ? *style_in_use_ : TgStyle::Find("")).line_spacing);
}

void CTgRichText2Wnd::LoadObjects(const TiXmlElement* first) {
  SendMessage(WM_DESTROY);
  for (const TiXmlElement* element : TgElementsFrom(first)) {
    ObjectPtr object = CTgRichtextObjBase::Create(element->ValueStr());
    if (!object) continue;
    object->Attach(this, IsDpiScaled());
    object->Load(element);
    objects_.push_back(std::move(object));
  }
  RequestLayout();
}

void CTgRichText2Wnd::LayoutWithMemoryDc() {
  const UniqueMemoryDc dc{CreateCompatibleDC(nullptr)};
  if (dc) Layout(dc.get());
}

RECT CTgRichText2Wnd::ContentRect() const {
  RECT bounds{};
  for (const ObjectPtr& object : objects_) bounds = TgUnion(bounds, object->GetIntRect());
  return bounds;
}

void CTgRichText2Wnd::OnPaint(HDC dc) {
  if (needs_layout_) Layout(dc);
  if (TgIsEmpty(GetRect())) return;
  const auto style = UseStyle(style_in_use_, GetStyle());
  const ScopedDcState state{dc};
  ClipToRect(dc);
  const UniqueRegion clip{CreateRectRgnIndirect(&GetRect())};
  for (const ObjectPtr& object : objects_) object->Draw(dc, clip.get());
}

void CTgRichText2Wnd::OnPlace(const WINDOWPOS& placement) {
  const RECT before = GetRect();
  CTgWindow::OnPlace(placement);
  if (!EqualRect(&before, &GetRect())) RequestLayout();
}

void CTgRichText2Wnd::OnDestroy() {
  hovered_ = pressed_ = nullptr;
  for (const ObjectPtr& object : std::exchange(objects_, {})) object->Detach();
}

void CTgRichText2Wnd::Layout(HDC dc) {
  const auto style = UseStyle(style_in_use_, GetStyle());
  TgTextFlow flow{TgFloatRect::Of(GetStyle().Inner(GetRect())),
                  {.line_height = static_cast<float>(GetLineHeight()),
                   .breaking = TgTextFlow::Breaking::kWhenFull}};
  for (const ObjectPtr& object : objects_) object->Layout(dc, flow);
  needs_layout_ = false;
}

// A clip region is in device coordinates, which differ from the control's in an offset buffer.
void CTgRichText2Wnd::ClipToRect(HDC dc) const {
  const UniqueRegion region{CreateRectRgnIndirect(&GetRect())};
  if (POINT origin{}; follows_viewport_ && GetViewportOrgEx(dc, &origin)) {
    OffsetRgn(region.get(), origin.x, origin.y);
  }
  ExtSelectClipRgn(dc, region.get(), RGN_AND);
}

CTgRichText2Wnd::ObjectPtr CTgRichText2Wnd::FindObject(const Gdiplus::PointF& point) const {
  for (const ObjectPtr& object : objects_) {
    const bool reacts = object->GetNotifyGate() || object->NeedRedrawOnStateChange();
    if (reacts && object->HitTest(point)) return object;
  }
  return nullptr;
}

void CTgRichText2Wnd::OnMouseMove(const Gdiplus::PointF& point) {
  if (pressed_) return;
  const ObjectPtr target = FindObject(point);
  const ObjectPtr previous = std::exchange(hovered_, target);
  const auto companions = hovers_as_one_ ? CopyObjects() : std::vector<ObjectPtr>{};
  if (target) Hover(*target);
  for (const ObjectPtr& object : companions) {
    if (object != target) Hover(*object);
  }
  if (hovers_as_one_ || !previous || previous == target) return;
  Notify(*previous, kTgNotifyMouseLeave);
  previous->ModifyState(kTgHovered, 0);
}

void CTgRichText2Wnd::OnButtonDown(const Gdiplus::PointF& point) {
  ReleasePressed();
  pressed_ = FindObject(point);
  if (const ObjectPtr pressed = pressed_) pressed->ModifyState(0, kTgPushed);
}

void CTgRichText2Wnd::OnButtonUp(const Gdiplus::PointF& point) {
  const ObjectPtr released = ReleasePressed();
  if (released && released->HitTest(point)) Notify(*released, kTgNotifyClick);
}

void CTgRichText2Wnd::OnMouseLeave() {
  ReleasePressed();
  if (const ObjectPtr hovered = std::exchange(hovered_, nullptr)) {
    hovered->ModifyState(kTgHovered, 0);
  }
  if (!hovers_as_one_) return;
  for (const ObjectPtr& object : CopyObjects()) object->ModifyState(kTgHovered, 0);
}

CTgRichText2Wnd::ObjectPtr CTgRichText2Wnd::ReleasePressed() {
  ObjectPtr pressed = std::exchange(pressed_, nullptr);
  if (pressed) pressed->ModifyState(kTgPushed, 0);
  return pressed;
}
