#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "common/win/handles.h"

// The one tooltip of a page, whose text the scripts change as the mouse moves over their elements.
class PageTooltip {
 public:
  void Create(HWND page_window);
  void Destroy();

  // Places the tip a little above and to the right of the point.
  void Show(std::wstring_view text, int x, int y);
  void Hide();

 private:
  void SendWithTool(UINT message, WPARAM wparam);

  UniqueWindow tooltip_;
  HWND page_window_ = nullptr;
  RECT area_{};
  std::wstring text_;
};
