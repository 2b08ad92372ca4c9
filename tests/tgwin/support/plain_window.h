#pragma once

#include <windows.h>

#include <functional>

#include "tgwin/graphics/geometry.h"
#include "tgwin/windowing/window_impl.h"

namespace test {

// A real window for one scope, whose messages the test may watch and answer.
class PlainWindow : public CTgWindowImpl {
 public:
  PlainWindow(DWORD style, const RECT& rect, HWND parent = nullptr, int id = 0) {
    CreateBoundWindow(parent, L"", style, 0);
    if (id != 0) SetWindowLongPtrW(window(), GWLP_ID, id);
    MoveWindow(window(), rect.left, rect.top, TgWidth(rect), TgHeight(rect), FALSE);
  }
  ~PlainWindow() override {
    on_message = nullptr;
    DestroyWindow();
  }

  std::function<TgReply(UINT message, WPARAM, LPARAM)> on_message;

 private:
  TgReply ProcessWindowMessage(UINT message, WPARAM wparam, LPARAM lparam) override {
    return on_message ? on_message(message, wparam, lparam) : std::nullopt;
  }
};

}  // namespace test
