#pragma once

#include <windows.h>

#include "tgwin/core/reply.h"

// A reflected message has the number of the original plus this.
inline constexpr UINT kTgReflectedMessageBase = 0x2000;

// Sends a message with which a real child window reports to `parent`, or asks to be drawn, back to
// that child, and answers the child's result. Nothing for any other message or sender.
TgReply TgReflectToChild(HWND parent, UINT message, WPARAM wparam, LPARAM lparam);

constexpr bool TgIsControlColorMessage(UINT message) {
  return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}
