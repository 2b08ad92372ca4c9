#pragma once

#include <windows.h>

class IMoveWin {
 public:
  virtual void Move(int dx, int dy) = 0;

 protected:
  ~IMoveWin() = default;
};

// Lets the user drag the host's window by a child window. `Owner` derives from this, shows it the
// child's messages and has a host_channel().
template <typename Owner>
class YDragMainFloatWin : public IMoveWin {
 public:
  // The child moves along with the host, so each offset is what remains to be moved.
  void Move(int dx, int dy) override { static_cast<Owner*>(this)->host_channel().Move(dx, dy); }

 protected:
  ~YDragMainFloatWin() = default;

  // Holds until the button is released.
  void EnableDrag(bool enable) { enabled_ = enable; }

  // Consumes nothing.
  void OnDragMessage(UINT message, WPARAM, LPARAM lparam, LRESULT* result) {
    const POINTS point{static_cast<SHORT>(LOWORD(lparam)), static_cast<SHORT>(HIWORD(lparam))};
    switch (message) {
      case WM_LBUTTONDOWN:
        pressed_ = true;
        down_ = point;
        break;
      case WM_MOUSEMOVE:
        if (enabled_ && pressed_) Move(point.x - down_.x, point.y - down_.y);
        break;
      case WM_LBUTTONUP:
        pressed_ = false;
        enabled_ = false;
        break;
      default:
        return;
    }
    *result = 0;
  }

 private:
  bool enabled_ = false;
  bool pressed_ = false;
  POINTS down_{};
};
