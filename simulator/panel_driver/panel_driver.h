#pragma once

#include <windows.h>

#include <functional>

#include "common/win/dib.h"
#include "simulator/panel_driver/panel_layout.h"

namespace sim {

// Works a page window as a user does: with the system's own mouse, and by looking at the screen.
// The window must be in view. Points are its client coordinates (see panel_layout.h). Every
// operation dispatches this thread's messages, so the window may belong to the calling thread.
class PageDriver {
 public:
  explicit PageDriver(HWND window) : window_(window) {}

  void MoveTo(POINT point) const;
  void Click(POINT point) const;
  void Drag(POINT from, POINT to) const;

  // Positive notches scroll towards the top. They go to the window that has the focus.
  void Wheel(POINT point, int notches) const;

  COLORREF ColourAt(POINT point) const;

  // True when something stands out from the light ground of the list there.
  bool HasInk(const RECT& area) const;

  // The window's rectangle, with whatever lies over it.
  DibSurface Capture() const;

  HWND window() const { return window_; }

  // Dispatches messages for a while.
  static void Pause(DWORD duration_ms);

  // Dispatches messages until the condition holds. False when it did not within the time.
  static constexpr DWORD kPatienceMs = 60'000;
  [[nodiscard]] static bool WaitUntil(const std::function<bool()>& condition,
                                      DWORD timeout_ms = kPatienceMs);

 private:
  POINT ToScreen(POINT point) const;

  HWND window_;
};

// The panel's window: what a user can tell by looking at it.
class PanelDriver : public PageDriver {
 public:
  using PageDriver::PageDriver;

  // The list shows programs, and nothing covers it.
  bool IsListShown() const;

  // A speed test is running, or showing its result.
  bool IsListMasked() const;

  bool IsOffLine() const;
  bool IsCapped(layout::Row row) const;

  // The row's download speed has more than one digit.
  bool ShowsTraffic(layout::Row row) const;

  // By the colour of the header.
  layout::Tab ShownMode() const;

  // The window of the cap tip, for a PageDriver of its own. Null while the tip is closed.
  HWND OpenTip() const;

  // Turns the wheel until the list has reached that end, and leaves the mouse over it.
  void ScrollToTop() const;
  void ScrollToBottom() const;

  // Rests the mouse where it changes nothing: the list holds still only while the mouse is over it.
  void LeaveList() const { MoveTo(layout::kTitle); }

 private:
  void ScrollToEnd(int notch) const;
};

}  // namespace sim
