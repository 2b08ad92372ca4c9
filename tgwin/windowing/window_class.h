#pragma once

#include <windows.h>

// Keeps a window class registered. A static one lets go of it when the module is unloaded, so that
// the next load does not find a class whose procedure is gone.
class TgWindowClass {
 public:
  // The class name must outlive the object. A class that exists already is left to its maker.
  explicit TgWindowClass(const WNDCLASSW& description)
      : name_(description.lpszClassName),
        instance_(description.hInstance),
        registered_(RegisterClassW(&description) != 0) {}
  TgWindowClass(const TgWindowClass&) = delete;
  TgWindowClass& operator=(const TgWindowClass&) = delete;
  ~TgWindowClass() {
    if (registered_) UnregisterClassW(name_, instance_);
  }

  const wchar_t* name() const { return name_; }
  HINSTANCE instance() const { return instance_; }

 private:
  const wchar_t* const name_;
  const HINSTANCE instance_;
  const bool registered_;
};

// A class with the arrow cursor and the system's window colour, redrawn whenever its size changes.
inline WNDCLASSW TgDescribeWindowClass(const wchar_t* name, WNDPROC procedure) {
  WNDCLASSW description{};
  description.style = CS_HREDRAW | CS_VREDRAW;
  description.lpfnWndProc = procedure;
  description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  description.lpszClassName = name;
  return description;
}
