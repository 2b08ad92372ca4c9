#include "tgwin/view/mouse.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>

#include "common/text.h"
#include "tgwin/controls/real_window.h"
#include "tgwin/graphics/geometry.h"
#include "tgwin/view/frame.h"
#include "tgwin/window/drag_messages.h"
#include "tgwin/window/messages.h"
#include "tgwin/windowing/native_window.h"

namespace {

// The controls that keep a press, or a double click, for themselves when they are in the header.
constexpr std::string_view kTakePresses[] = {
    "button",      "imgbtn", "dlgbtn", "dlgbtnEx2", "tabctrl",  "link",   "skinbtn",
    "imgbtnsized", "check",  "radio",  "slider",    "imgradio", "listwnd"};
constexpr std::string_view kTakeDoubleClicks[] = {"button", "imgbtn",  "dlgbtn",      "tabctrl",
                                                  "link",   "skinbtn", "imgbtnsized", "slider",
                                                  "check",  "listwnd"};

// Whether what the header has at the point stands for the window's caption.
bool ActsAsCaption(const TgWindowPtr& control, std::span<const std::string_view> exceptions) {
  return control && !control->GetHeadAcceptLButtonDown() &&
         std::ranges::none_of(exceptions, [&](auto tag) { return control->IsClass(tag); });
}

}  // namespace

void TgNotifyView(HWND window, TgNotifyCode code, int id, const char* class_name) {
  TgControlNotice notice{TgAnonymousHeader(window, code), id, class_name};
  TgSendNotice(window, notice.header);
}

void TgViewMouse::Attach(HWND window) {
  window_ = window;
  tooltip_.Create(window);
}

void TgViewMouse::Detach() {
  ReleaseCapture();
  window_ = nullptr;
  tooltip_.Destroy();
  tracking_ = false;
  resize_band_ = HTCLIENT;
  right_pressed_ = 0;
  drag_target_ = {};
  if (const TgWindowPtr hovered = TgTakeControl(hovered_)) hovered->EndHover();
  if (const TgWindowPtr pressed = TgTakeControl(pressed_)) pressed->ModifyState(0, kTgPushed);
}

TgReply TgViewMouse::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  static constexpr std::pair<UINT, void (TgViewMouse::*)(const TgMouseMessage&)> kRoutes[] = {
      {WM_MOUSEMOVE, &TgViewMouse::RouteMove},
      {WM_MOUSELEAVE, &TgViewMouse::RouteLeave},
      {WM_LBUTTONDOWN, &TgViewMouse::RouteLeftDown},
      {WM_LBUTTONUP, &TgViewMouse::RouteLeftUp},
      {WM_LBUTTONDBLCLK, &TgViewMouse::RouteDoubleClick},
      {WM_RBUTTONDOWN, &TgViewMouse::RouteRightDown},
      {WM_RBUTTONUP, &TgViewMouse::RouteRightUp},
  };
  if (TgIsMouseMessage(message)) tooltip_.Relay(message, wparam, lparam);
  for (const auto& [routed, route] : kRoutes) {
    if (routed != message) continue;
    (this->*route)({message, wparam, TgUnpackPoint(lparam)});
    return 0;
  }

  if (message == kTgDragOver) {
    const POINT point = TgUnpackPoint(static_cast<LPARAM>(wparam));
    drag_target_.DragOver(parts_.HitTest(point), point, /*data=*/0);
    return 0;
  }
  if (message == kTgDragLeave || message == kTgDrop) {
    drag_target_.End(message, wparam, lparam);
    return 0;
  }
  switch (message) {
    case WM_MOUSEWHEEL:
      if (const TgWindowPtr hovered = CTgWindow::FromHandle(hovered_)) {
        hovered->SendMessage(message, wparam, lparam);
      }
      return 0;
    case WM_SETCURSOR:
      return ChooseCursor(reinterpret_cast<HWND>(wparam));
    case WM_NCHITTEST:
      FindResizeBand(TgUnpackPoint(lparam));
      return std::nullopt;
    case TGM_TIP_CHANGED:
      tooltip_.SetText(std::wstring{ViewOf(reinterpret_cast<const wchar_t*>(wparam))});
      return 0;
    default:
      return std::nullopt;
  }
}

void TgViewMouse::RouteMove(const TgMouseMessage& mouse) {
  TrackLeaving();
  if (const TgWindowPtr pressed = CTgWindow::FromHandle(pressed_)) return mouse.PassTo(*pressed);

  const TgWindowPtr control = resize_band_ == HTCLIENT ? parts_.HitTest(mouse.point) : nullptr;
  if (control) {
    if (TgIsEnabled(control)) mouse.PassTo(*control);
    Notify(kTgNotifyMouseMove, *control);
    if (control->handle() == hovered_) return;
  }
  MoveHoverTo(control);
}

void TgViewMouse::MoveHoverTo(const TgWindowPtr& control) {
  if (const TgWindowPtr old = TgTakeControl(hovered_); TgIsEnabled(old)) {
    old->EndHover();
    Notify(kTgNotifyMouseLeave, *old);
  }
  if (!control || control->destroyed() || !window_) return;
  hovered_ = control->handle();
  if (TgIsEnabled(control)) control->ModifyStateAndRedraw(kTgHovered, 0);
  tooltip_.SetText(control->GetTip());
}

void TgViewMouse::RouteLeave(const TgMouseMessage&) {
  tracking_ = captured_ = false;
  const TgWindowPtr hovered = TgTakeControl(hovered_);
  const TgWindowPtr pressed = TgTakeControl(pressed_);
  if (hovered) hovered->EndHover();
  if (pressed) pressed->ModifyStateAndRedraw(0, kTgPushed);
  const TgWindowPtr& left = pressed ? pressed : hovered;
  TgNotifyView(window_, kTgNotifyMouseLeave, left ? left->id() : 0);
}

void TgViewMouse::RouteLeftDown(const TgMouseMessage& mouse) {
  if (layer_.resizable && resize_band_ != HTCLIENT) return StartResizing();
  if (ActsAsCaption(parts_.HitTestHeader(mouse.point), kTakePresses) &&
      !TgHasStyle(window_, WS_CHILD)) {
    return StartMoving();
  }
  const TgWindowPtr control = parts_.HitTest(mouse.point);
  if (!TgIsEnabled(control) || captured_) return;
  Capture();

  // A touch comes without the move that would have left the control hovered before.
  const TgWindowPtr old = CTgWindow::FromHandle(hovered_);
  hovered_ = pressed_ = control->handle();
  if (old && old != control) old->EndHover();
  control->ModifyStateAndRedraw(kTgPushed, 0);
  mouse.PassTo(*control);
  Notify(kTgNotifyLeftDown, *control);
}

// The press is over before anyone hears of it: a click may well run a modal loop.
void TgViewMouse::RouteLeftUp(const TgMouseMessage& mouse) {
  const TgWindowPtr pressed = TgTakeControl(pressed_);
  SetFocus(window_);
  ReleaseCapture();
  if (!pressed) return;
  const bool clicked = parts_.HitTest(mouse.point) == pressed;
  pressed->ModifyStateAndRedraw(0, kTgPushed);
  mouse.PassTo(*pressed);
  if (clicked) return Activate(*pressed);

  if (hovered_ == pressed->handle()) hovered_ = 0;
  pressed->EndHover();
  if (pressed->id() != 0) Notify(kTgNotifyMouseLeave, *pressed);
}

void TgViewMouse::Activate(const CTgWindow& control) const {
  if (!control.OpenHref() && control.id() != 0) Notify(kTgNotifyClick, control);
}

void TgViewMouse::RouteDoubleClick(const TgMouseMessage& mouse) {
  if (layer_.resizable && ActsAsCaption(parts_.HitTestHeader(mouse.point), kTakeDoubleClicks)) {
    const WPARAM command = IsZoomed(window_) ? SC_RESTORE : SC_MAXIMIZE;
    SendMessageW(window_, WM_SYSCOMMAND, command | HTCAPTION, 0);
    return;
  }
  SetFocus(window_);
  const TgWindowPtr control = parts_.HitTest(mouse.point);
  if (!control) return;
  mouse.PassTo(*control);
  Notify(kTgNotifyDoubleClick, *control);
}

void TgViewMouse::RouteRightDown(const TgMouseMessage& mouse) {
  const TgWindowPtr control = parts_.HitTest(mouse.point);
  if (!control) return;
  if (!captured_) Capture();
  right_pressed_ = control->handle();
  mouse.PassTo(*control);
  Notify(kTgNotifyRightDown, *control);
}

void TgViewMouse::RouteRightUp(const TgMouseMessage& mouse) {
  if (!right_pressed_) return;
  const TgWindowPtr pressed = TgTakeControl(right_pressed_);
  ReleaseCapture();
  if (!pressed || parts_.HitTest(mouse.point) != pressed) return;
  mouse.PassTo(*pressed);
  Notify(kTgNotifyRightClick, *pressed);
}

void TgViewMouse::TrackLeaving() {
  if (tracking_) return;
  TRACKMOUSEEVENT request{sizeof request, TME_LEAVE, window_, 0};
  tracking_ = TrackMouseEvent(&request);
}

void TgViewMouse::StartResizing() const {
  POINT cursor{};
  GetCursorPos(&cursor);
  SendMessageW(window_, WM_NCLBUTTONDOWN, resize_band_, TgPackPoint(cursor));
}

void TgViewMouse::StartMoving() const {
  SetFocus(window_);
  if (window_ && layer_.movable && !IsIconic(window_)) {
    SendMessageW(window_, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
  }
}

void TgViewMouse::Capture() {
  captured_ = true;
  SetCapture(window_);
}

// The system is asked, since WM_MOUSELEAVE clears the flag while the capture stays.
void TgViewMouse::ReleaseCapture() {
  captured_ = false;
  if (window_ && GetCapture() == window_) ::ReleaseCapture();
}

void TgViewMouse::FindResizeBand(POINT screen_point) {
  resize_band_ = HTCLIENT;
  if (!layer_.resizable || TgHasStyle(window_, WS_CHILD)) return;
  POINT point = screen_point;
  ScreenToClient(window_, &point);
  resize_band_ = TgFindResizeBand(TgSizeOf(TgClientRect(window_)), point);
}

// False leaves the choice to a real child window.
bool TgViewMouse::ChooseCursor(HWND window_under_mouse) const {
  if (IsChild(window_, window_under_mouse)) return false;
  const TgWindowPtr hovered = CTgWindow::FromHandle(hovered_);
  if (hovered && (hovered->IsClass(CTgRealWnd::kTag) || hovered->IsClass(CTgRealWnd2::kTag))) {
    return false;
  }
  if (TgIsEnabled(hovered)) {
    hovered->OnSetCursor();
  } else {
    const HCURSOR resize_cursor = TgLoadResizeCursor(resize_band_);
    SetCursor(resize_cursor ? resize_cursor : LoadCursorW(nullptr, IDC_ARROW));
  }
  return true;
}

void TgViewMouse::Notify(TgNotifyCode code, const CTgWindow& control) const {
  if (!control.destroyed()) TgNotifyView(window_, code, control.id(), control.GetClassName());
}
