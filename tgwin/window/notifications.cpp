#include "tgwin/window/notifications.h"

NMHDR TgHostHeader(HWND host, TgNotifyCode code) {
  return {host, static_cast<UINT_PTR>(GetDlgCtrlID(host)), code};
}

LRESULT TgSendNotice(HWND receiver, NMHDR& header) {
  if (!IsWindow(receiver)) return 0;
  return SendMessageW(receiver, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

const TgRedrawNotice* TgAsRedrawNotice(HWND receiver, LPARAM record) {
  const auto* header = reinterpret_cast<const NMHDR*>(record);
  if (!header || header->code != kTgNotifyRedraw || IsChild(receiver, header->hwndFrom)) {
    return nullptr;
  }
  return reinterpret_cast<const TgRedrawNotice*>(header);
}
