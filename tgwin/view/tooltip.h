#pragma once

#include <windows.h>

#include <string>

#include "common/win/handles.h"

// The one tooltip of a window, whose text changes with what is under the mouse. Until it has been
// created, the other calls do nothing.
class TgTooltip {
 public:
  void Create(HWND owner);
  void Destroy() { tooltip_.reset(); }

  // To be given the owner's mouse messages.
  void Relay(UINT message, WPARAM wparam, LPARAM lparam) const;

  // An empty text shows no tip.
  void SetText(std::wstring text) const;

 private:
  void SendWithTool(UINT message, wchar_t* text) const;

  UniqueWindow tooltip_;
  HWND owner_ = nullptr;
};
