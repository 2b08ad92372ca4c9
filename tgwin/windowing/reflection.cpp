#include "tgwin/windowing/reflection.h"

namespace {

// A menu's items are reported with the same records, but belong to no window.
template <typename Record>
HWND FindItemOwner(HWND parent, LPARAM lparam) {
  const auto* record = reinterpret_cast<const Record*>(lparam);
  if (!record || record->CtlType == ODT_MENU) return nullptr;
  if constexpr (requires { record->hwndItem; }) {
    return record->hwndItem;
  } else {
    return GetDlgItem(parent, static_cast<int>(record->CtlID));
  }
}

HWND FindSender(HWND parent, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_NOTIFY:
      return lparam ? reinterpret_cast<const NMHDR*>(lparam)->hwndFrom : nullptr;
    case WM_PARENTNOTIFY:
      return LOWORD(wparam) == WM_CREATE || LOWORD(wparam) == WM_DESTROY
                 ? reinterpret_cast<HWND>(lparam)
                 : nullptr;
    case WM_DRAWITEM:
      return FindItemOwner<DRAWITEMSTRUCT>(parent, lparam);
    case WM_MEASUREITEM:
      return FindItemOwner<MEASUREITEMSTRUCT>(parent, lparam);
    case WM_COMPAREITEM:
      return FindItemOwner<COMPAREITEMSTRUCT>(parent, lparam);
    case WM_DELETEITEM:
      return FindItemOwner<DELETEITEMSTRUCT>(parent, lparam);
    case WM_COMMAND:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
      return reinterpret_cast<HWND>(lparam);
    default:
      return TgIsControlColorMessage(message) ? reinterpret_cast<HWND>(lparam) : nullptr;
  }
}

}  // namespace

TgReply TgReflectToChild(HWND parent, UINT message, WPARAM wparam, LPARAM lparam) {
  const HWND sender = FindSender(parent, message, wparam, lparam);
  if (!IsChild(parent, sender)) return std::nullopt;
  return SendMessageW(sender, kTgReflectedMessageBase + message, wparam, lparam);
}
