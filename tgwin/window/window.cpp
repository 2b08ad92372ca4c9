#include "tgwin/window/window.h"

#include <shellapi.h>

#include <utility>

#include "common/text.h"
#include "tgwin/core/markup.h"
#include "tgwin/dpi/dpi.h"
#include "tgwin/styles/strings.h"
#include "tgwin/window/container_wnd.h"
#include "tgwin/window/notifications.h"
#include "tgwin/window/registry.h"

// Life cycle, attributes, state and messages. See also window_layout.cpp and window_painting.cpp.

namespace {

// The bits of the attribute "notify".
constexpr int kWantsMouseMove = 0x1;
constexpr int kWantsMouseLeave = 0x2;

constexpr TgWord<CTgWindow::VerticalAlign> kVerticalAligns[] = {
    {"top", CTgWindow::kAlignTop},
    {"middle", CTgWindow::kAlignMiddle},
    {"bottom", CTgWindow::kAlignBottom},
};

constexpr TgWord<CTgWindow::HorizontalAlign> kHorizontalAligns[] = {
    {"left", CTgWindow::kAlignLeft},
    {"center", CTgWindow::kAlignCenter},
    {"right", CTgWindow::kAlignRight},
};

}  // namespace

CTgWindow::CTgWindow() : handle_(TgWindowRegistry::Instance().Register(*this)) {}

CTgWindow::~CTgWindow() { TgWindowRegistry::Instance().Unregister(handle_); }

TgWindowPtr CTgWindow::FromHandle(int handle) { return TgWindowRegistry::Instance().Find(handle); }

TgWindowPtr CTgWindow::KeepAlive() { return {weak_from_this().lock(), this}; }

void CTgWindow::Destroy() {
  const TgWindowPtr self = KeepAlive();
  SendMessage(WM_DESTROY);
  TgWindowRegistry::Instance().Unregister(handle_);
  destroyed_ = true;
  state_ |= kTgHidden;
  parent_handle_ = 0;
  host_ = nullptr;
}

bool CTgWindow::Load(const TiXmlElement* element) {
  if (!element) return false;
  text_ = TgString::Expand(ViewOf(element->GetText()));
  width_ = height_ = {};
  floating_ = false;
  CTgObject::Load(element);

  const std::string_view show = ViewOf(element->Attribute("show"));
  if (!show.empty()) Show(TgParseInt(show) != 0);
  if (pos_.empty()) LoadExtents(*element);
  return true;
}

HRESULT CTgWindow::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"class", AsText(style_name_), kTgStored},
      {"id", AsNumber(id_), kTgChanged},
      {"alphatxt", AsNumber(text_alpha_), kTgStored},
      {"crbg", AsColor(background_color_), kTgChanged},
      {"crtext", AsColor(text_color_), kTgChanged},
      {"font", AsHex(font_key_), kTgChanged},
      {"href", AsText(href_), kTgChanged},
      {"tip", AsText(tip_), kTgChanged},
      {"valign", AsOneOf(vertical_align_, kVerticalAligns), kTgStored},
      {"align", AsOneOf(horizontal_align_, kHorizontalAligns), kTgStored},
      {"pos", [this, loading](std::string_view pos) { ParsePos(pos, loading); }, kTgChanged},
      {"transparent", AsNumber(transparent_), kTgChanged},
      {"headacceptlbtndownmsg", AsNumber(accepts_header_press_), kTgChanged},
      {"userdata", AsNumber(user_data_), kTgChanged},
      {"notify", AsNumber(wanted_notifications_), kTgChanged},
      {"forceupdatestyle", AsNumber(follows_style_format_), kTgStored},
      {"autofixtextrect", AsNumber(fixes_text_rect_), kTgStored},
      {"border", AsNumber(border_), kTgStored},
      {"correctdrawbg", AsNumber(skin_has_state_frames_), kTgStored},
  };
  return TgSetAttribute(CTgObject::SetAttribute(name, value, loading), attributes, name, value);
}

void CTgWindow::OnSetCursor() { SetCursor(LoadCursorW(nullptr, GetStyle().cursor)); }

DWORD CTgWindow::ModifyState(DWORD add, DWORD remove) {
  return std::exchange(state_, (state_ | add) & ~remove);
}

void CTgWindow::ModifyStateAndRedraw(DWORD add, DWORD remove) {
  const TgWindowPtr self = KeepAlive();
  ModifyState(add, remove);
  if (NeedRedrawOnStateChange()) Redraw();
}

void CTgWindow::EndHover() {
  const TgWindowPtr self = KeepAlive();
  ModifyStateAndRedraw(0, kTgHovered);
  SendMessage(WM_MOUSELEAVE);
}

bool CTgWindow::OpenHref() const {
  if (href_.empty()) return false;
  ShellExecuteW(nullptr, L"open", href_.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  return true;
}

void CTgWindow::Show(bool visible) {
  ModifyState(visible ? 0 : kTgHidden, visible ? kTgHidden : 0);
}

bool CTgWindow::HasStateDeep(DWORD bits) const {
  if (HasState(bits)) return true;
  const TgWindowPtr parent = GetParent();
  return parent && parent->HasStateDeep(bits);
}

void CTgWindow::SetParent(int parent_handle) {
  parent_handle_ = parent_handle;
  if (const TgWindowPtr parent = GetParent()) dpi_flag_ = parent->dpi_flag_;
}

bool CTgWindow::IsDpiScaled() const { return dpi_flag_ && TgDpi::Instance().IsEnabled(); }

int CTgWindow::ScaleLength(int length) const {
  return IsDpiScaled() ? TgDpi::Instance().Scale(length) : length;
}

int CTgWindow::HitTest(POINT point, bool) { return PtInRect(&rect_, point) ? handle_ : 0; }

LRESULT CTgWindow::SendMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (destroyed_) return 0;
  const TgWindowPtr self = KeepAlive();
  return OnMessage(message, wparam, lparam).value_or(0);
}

TgReply CTgWindow::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      return 1;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    case WM_PAINT:
      OnPaint(reinterpret_cast<HDC>(wparam));
      return 0;
    case WM_SHOWWINDOW:
      OnShow(wparam != 0);
      return 0;
    case WM_WINDOWPOSCHANGED:
      if (const auto* placement = reinterpret_cast<const WINDOWPOS*>(lparam)) OnPlace(*placement);
      return 0;
    case WM_NCCALCSIZE:
      if (auto* size = reinterpret_cast<SIZE*>(lparam)) *size = OnMeasure(*size, wparam != 0);
      return 0;
    case WM_MOUSEMOVE:
      if (wanted_notifications_ & kWantsMouseMove) NotifyHover(kTgNotifyMouseMove);
      return 0;
    case WM_MOUSELEAVE:
      if (wanted_notifications_ & kWantsMouseLeave) NotifyHover(kTgNotifyMouseLeave);
      return 0;
    case WM_MOUSEWHEEL:
      if (const auto container = GetContainer()) container->SendMessage(message, wparam, lparam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      return 0;
    default:
      return std::nullopt;
  }
}

void CTgWindow::OnShow(bool visible) { Show(visible); }

std::shared_ptr<CTgContainerWnd> CTgWindow::GetContainer() const {
  const TgWindowPtr parent = GetParent();
  if (!parent || !parent->IsContainer()) return nullptr;
  return std::static_pointer_cast<CTgContainerWnd>(parent);
}

void CTgWindow::NotifyRedraw(const RECT& rect) const {
  if (!IsVisibleDeep()) return;
  TgRedrawNotice notice{{nullptr, static_cast<UINT_PTR>(id_), kTgNotifyRedraw}, handle_, rect};
  for (TgWindowPtr next = GetParent(); next && next->host_ == host_; next = next->GetParent()) {
    const POINT origin = next->GetRedrawOrigin();
    OffsetRect(&notice.rect, origin.x, origin.y);
  }
  TgSendNotice(host_, notice.header);
}

void CTgWindow::NotifyHover(int event) const {
  TgHoverNotice notice{.header = TgHostHeader(host_, kTgNotifyHover), .id = id_, .event = event};
  TgSendNotice(host_, notice.header);
}
