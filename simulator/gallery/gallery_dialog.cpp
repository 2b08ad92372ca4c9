/*
 * Runs a dialog whose layout comes from a resource, and supplies in code what the layout lacks:
 * image addresses, native child windows, scroll ranges and first selections. Window messages drive
 * it: initialisation fills it in, a timer moves two pictures, and notifications are written to the
 * status item. Closing it by message or by click ends the modal run with IDOK.
 */
#include "simulator/gallery/gallery_dialog.h"

#include <cstdint>
#include <string>

#include "common/paths.h"
#include "common/win/module_resource.h"
#include "tgwin/dpi/dpi.h"
#include "tgwin/lists/scroll_bar.h"
#include "tgwin/pools/font_pool.h"
#include "tgwin/resources/res_manager.h"

namespace sim {
namespace {

// In gallery.rc.
constexpr UINT kLayout = 100;
constexpr UINT kPhoto = 102;

constexpr UINT_PTR kAnimationTimer = 1;
constexpr UINT kAnimationPeriodMs = 50;
constexpr int kPanoramaPeriod = 92;
constexpr int kDegreesPerTick = 4;

constexpr int kScrollPage = 100;
constexpr int kScrollTotal = 200;
constexpr int kScrollDialogContentHeight = 180;

// Attributes are set as text, so an address or handle travels as a decimal number.
std::string AddressOf(const void* pointer) {
  return std::to_string(reinterpret_cast<intptr_t>(pointer));
}

}  // namespace

GalleryDialog::GalleryDialog() : CTgDialogViewEx(kLayout) {}

// The order matters to the handlers: FillIn runs before the base class sees WM_INITDIALOG, while
// the scroll ranges are set after it has dealt with WM_SIZE.
TgReply GalleryDialog::ProcessWindowMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) FillIn();
  if (message == WM_CLOSE) EndDialog(IDOK);
  if (message == WM_TIMER && wparam == kAnimationTimer) Animate();
  if (message == WM_NOTIFY) OnNotify(*reinterpret_cast<const NMHDR*>(lparam));
  const TgReply reply = CTgDialogViewEx::ProcessWindowMessage(message, wparam, lparam);
  if (message == WM_SIZE) SetScrollRanges();
  return reply;
}

// What markup cannot say.
void GalleryDialog::FillIn() {
  photo_ = DecodeImage(ReadModuleResource(GetThisModule(), MAKEINTRESOURCEW(kPhoto), kTgPngType));
  // The number carries no type, so the pointer is converted to the base class first. photo_ goes
  // on owning the bitmap.
  SetItemAttribute(kMemoryImage, "mempointer",
                   AddressOf(static_cast<Gdiplus::Image*>(photo_.get())));
  SetItemAttribute(kIconHandle, "handle", AddressOf(LoadIconW(nullptr, IDI_WARNING)));
  SetItemAttribute(kScrollDialog, "height",
                   std::to_string(TgDpi::Instance().Scale(kScrollDialogContentHeight)));
  for (const Item item : {kFirstStar, kFirstCheck, kFirstRadio, kFirstCustomRadio}) {
    FindItem(item)->ModifyState(kTgChecked, 0);
  }
  CreateRealWindows();
  // Read once, here, so `animated` has to be cleared before the dialog is created.
  if (animated) SetTimer(window(), kAnimationTimer, kAnimationPeriodMs, nullptr);
}

void GalleryDialog::CreateRealWindows() {
  const struct {
    Item id;
    const wchar_t* window_class;
    const wchar_t* text;
    DWORD style;
  } children[] = {
      {kEdit, L"EDIT", L"Type here", WS_BORDER | ES_AUTOHSCROLL},
      {kPushButton, L"BUTTON", L"Native", BS_PUSHBUTTON},
      {kSecondEdit, L"EDIT", L"secret",
       WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD},  // The view shows the others.
  };
  const HFONT font = TgFontPool::Instance().GetFont(kTgBaseFont, TgDpi::Instance().IsEnabled());
  for (const auto& [id, window_class, text, style] : children) {
    // Created without a size or position. The item's id doubles as the child's control id.
    const HWND child = CreateWindowW(window_class, text, WS_CHILD | WS_TABSTOP | style, 0, 0, 0, 0,
                                     window(), reinterpret_cast<HMENU>(id), nullptr, nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
}

// A bar that belongs to no list has nothing to scroll until it is told.
void GalleryDialog::SetScrollRanges() {
  for (const Item item : {kScrollBar, kListScrollBar}) {
    static_cast<CTgScrollBarBase&>(*FindItem(item)).SetRange(kScrollPage, kScrollTotal);
  }
}

void GalleryDialog::OnNotify(const NMHDR& header) {
  // Native children send WM_NOTIFY records of their own layout, to which the casts below would not
  // apply.
  if (header.hwndFrom != window()) return;
  // Left out, as they would overwrite the more telling notification in the status item.
  if (header.code == kTgNotifyMouseMove || header.code == kTgNotifyMouseLeave ||
      header.code == kTgNotifyRealWndMoved) {
    return;
  }
  // Every record goes on with an id.
  const int id = reinterpret_cast<const TgControlNotice&>(header).id;
  SetItemText(kStatus, Format(L"Notification %u from the control with id %d", header.code, id));
  if (header.code == kTgNotifyClick && (id == kClose || id == IDCANCEL)) EndDialog(IDOK);
  if (header.code == kTgNotifySliderMoving) {
    const int percent = reinterpret_cast<const TgSliderNotice&>(header).new_percent;
    SetItemAttribute(kProgress, "value", std::to_string(percent));
  }
}

void GalleryDialog::Animate() {
  constexpr int kFullTurn = 360;
  // Wraps at 92 * 360 = 33120, a multiple of both cycles, so neither picture jumps. Tick 100 gives
  // position 100 % 92 = 8 and angle 400 % 360 = 40; the needle takes 90 ticks for a turn.
  ticks_ = (ticks_ + 1) % (kPanoramaPeriod * kFullTurn);
  SetItemAttribute(kPanorama, "hpos", std::to_string(ticks_ % kPanoramaPeriod));
  SetItemAttribute(kNeedle, "angle", std::to_string(ticks_ * kDegreesPerTick % kFullTurn));
}

}  // namespace sim
