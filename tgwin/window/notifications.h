#pragma once

#include <windows.h>

#include <cstddef>

// What the framework reports with WM_NOTIFY. A handler may remove or reload any control, the sender
// included; see TgWindowPtr.
enum TgNotifyCode : UINT {
  kTgNotifyClick = 1,            // TgControlNotice
  kTgNotifyRealWndMoved = 2,     // TgRealWndNotice
  kTgNotifyMouseMove = 3,        // TgControlNotice, the id only
  kTgNotifyMouseLeave = 4,       // TgControlNotice, the id only
  kTgNotifyTabSelecting = 5,     // TgTabNotice
  kTgNotifyHover = 6,            // TgHoverNotice
  kTgNotifyLeftDown = 7,         // TgControlNotice, the id only
  kTgNotifyDoubleClick = 8,      // TgControlNotice
  kTgNotifyRightDown = 9,        // TgControlNotice, the id only
  kTgNotifyTabHover = 10,        // TgTabNotice
  kTgNotifySliderMoving = 11,    // TgSliderNotice
  kTgNotifySliderReleased = 12,  // TgSliderNotice
  kTgNotifyRightClick = 13,      // TgControlNotice, the id only
  kTgNotifyList = 14,            // The records of lists and their rows
  kTgNotifyRedraw = 1000,        // TgRedrawNotice
};

struct TgControlNotice {
  NMHDR header{};
  int id = 0;
  const char* class_name = "";
};

struct TgRealWndNotice {
  NMHDR header{};
  int id = 0;
  RECT rect{};
};

struct TgHoverNotice {
  NMHDR header{};
  int id = 0;
  const char* class_name = "wnd";
  int event = 0;  // kTgNotifyMouseMove or kTgNotifyMouseLeave.
};

struct TgTabNotice {
  NMHDR header{};
  int id = 0;
  int new_index = 0;
  int old_index = 0;
  BOOL refused = FALSE;  // The handler's reply.
};

struct TgSliderNotice {
  NMHDR header{};
  int id = 0;
  int old_percent = 0;
  int new_percent = 0;
  BOOL refused = FALSE;  // The handler's reply.
};

struct TgRedrawNotice {
  NMHDR header{};
  int handle = 0;
  RECT rect{};
};

#ifndef _WIN64
static_assert(offsetof(TgControlNotice, id) == 12 && offsetof(TgControlNotice, class_name) == 16);
static_assert(offsetof(TgRealWndNotice, rect) == 16 && offsetof(TgRedrawNotice, rect) == 16);
static_assert(offsetof(TgHoverNotice, event) == 20);
static_assert(offsetof(TgTabNotice, refused) == 24 && offsetof(TgSliderNotice, refused) == 24);
#endif

// The idFrom, and wParam, of the notifications that name no sending window's id.
inline constexpr UINT_PTR kTgNoSenderId = static_cast<UINT_PTR>(-1);

// The header of a notification that goes by the host window's own dialog id.
NMHDR TgHostHeader(HWND host, TgNotifyCode code);

// The header of a notification that goes by kTgNoSenderId.
inline NMHDR TgAnonymousHeader(HWND host, TgNotifyCode code) { return {host, kTgNoSenderId, code}; }

// The redraw request in the lParam of a WM_NOTIFY that `receiver` got, or null. A real child window
// may mean something else by the same code, and send a shorter record.
const TgRedrawNotice* TgAsRedrawNotice(HWND receiver, LPARAM record);

// Sends the record that starts with `header`, with its idFrom as wParam. Nothing without a window.
LRESULT TgSendNotice(HWND receiver, NMHDR& header);
