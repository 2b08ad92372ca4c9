#include "simulator/panel_driver/panel_driver.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>

#include "simulator/panel_driver/picture.h"

namespace sim {
namespace {

// Long enough for an input event to come back as a message, and for its effect to be drawn.
constexpr DWORD kSettleMs = 40;
constexpr int kDragSteps = 8;

// Beside the rows' icons, where the list is white.
constexpr POINT kListMargin{3, layout::kListTop + 20};
constexpr BYTE kWhiteAtLeast = 240;
constexpr BYTE kMaskedAtLeast = 150;

BYTE DarkestChannel(COLORREF colour) {
  return std::min({GetRValue(colour), GetGValue(colour), GetBValue(colour)});
}

void SendMouse(DWORD flags, int wheel = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  input.mi.mouseData = static_cast<DWORD>(wheel);
  SendInput(1, &input, sizeof input);
  PageDriver::Pause(kSettleMs);
}

void DispatchMessages() {
  for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&message);
}

// The lighter of two places, as the line between two rows of a scrolled list may cross either.
COLORREF MarginColour(const PageDriver& panel) {
  constexpr int kPastALine = 3;
  const COLORREF upper = panel.ColourAt(kListMargin);
  const COLORREF lower = panel.ColourAt({kListMargin.x, kListMargin.y + kPastALine});
  return DarkestChannel(upper) >= DarkestChannel(lower) ? upper : lower;
}

}  // namespace

void PageDriver::MoveTo(POINT point) const {
  const POINT screen = ToScreen(point);
  SetCursorPos(screen.x, screen.y);
  Pause(kSettleMs);
}

void PageDriver::Click(POINT point) const {
  MoveTo(point);
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  SendMouse(MOUSEEVENTF_LEFTUP);
}

void PageDriver::Drag(POINT from, POINT to) const {
  MoveTo(from);
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  // The way is fixed on the screen, as the window may move along.
  const POINT start = ToScreen(from);
  for (int step = 1; step <= kDragSteps; ++step) {
    SetCursorPos(start.x + (to.x - from.x) * step / kDragSteps,
                 start.y + (to.y - from.y) * step / kDragSteps);
    Pause(kSettleMs);
  }
  SendMouse(MOUSEEVENTF_LEFTUP);
}

void PageDriver::Wheel(POINT point, int notches) const {
  MoveTo(point);
  for (int i = 0; i < std::abs(notches); ++i) {
    SendMouse(MOUSEEVENTF_WHEEL, notches > 0 ? WHEEL_DELTA : -WHEEL_DELTA);
  }
}

COLORREF PageDriver::ColourAt(POINT point) const {
  const POINT screen = ToScreen(point);
  const DibSurface pixel = CaptureScreen({screen.x, screen.y, screen.x + 1, screen.y + 1});
  return pixel ? GetPixel(pixel.dc(), 0, 0) : CLR_INVALID;
}

bool PageDriver::HasInk(const RECT& area) const {
  constexpr BYTE kInkBelow = 200;
  RECT screen = area;
  MapWindowRect(window_, nullptr, &screen);
  const DibSurface picture = CaptureScreen(screen);
  return std::ranges::any_of(picture.pixels(),
                             [](uint32_t pixel) { return DarkestChannel(pixel) < kInkBelow; });
}

DibSurface PageDriver::Capture() const {
  RECT area{};
  GetWindowRect(window_, &area);
  return CaptureScreen(area);
}

void PageDriver::Pause(DWORD duration_ms) {
  static_cast<void>(WaitUntil([] { return false; }, duration_ms));
}

bool PageDriver::WaitUntil(const std::function<bool()>& condition, DWORD timeout_ms) {
  constexpr DWORD kPollMs = 10;
  const ULONGLONG deadline = GetTickCount64() + timeout_ms;
  while (true) {
    DispatchMessages();
    if (condition()) return true;
    if (GetTickCount64() >= deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_ALLINPUT);
  }
}

POINT PageDriver::ToScreen(POINT point) const {
  ClientToScreen(window_, &point);
  return point;
}

bool PanelDriver::IsListShown() const {
  if (DarkestChannel(MarginColour(*this)) < kWhiteAtLeast) return false;
  // However far the list is scrolled, a row's height of it shows part of an icon.
  constexpr int kIconEdgeX = 13;
  constexpr int kProbePitch = 14;
  for (int y = kProbePitch / 2; y < layout::kRowHeight; y += kProbePitch) {
    if (DarkestChannel(ColourAt({kIconEdgeX, layout::kListTop + y})) < kWhiteAtLeast) return true;
  }
  return false;
}

bool PanelDriver::IsListMasked() const {
  const BYTE shade = DarkestChannel(MarginColour(*this));
  return shade >= kMaskedAtLeast && shade < kWhiteAtLeast;
}

bool PanelDriver::IsOffLine() const {
  const COLORREF colour = MarginColour(*this);
  return colour != RGB(0, 0, 0) && DarkestChannel(colour) < kMaskedAtLeast;
}

// The button that lifts a cap is orange, the one that sets it blue. Its edge is free of text.
bool PanelDriver::IsCapped(layout::Row row) const {
  constexpr int kToEdge = 7;
  const COLORREF colour = ColourAt({row.cap_button().x, row.cap_button().y + kToEdge});
  return GetRValue(colour) > GetBValue(colour);
}

bool PanelDriver::ShowsTraffic(layout::Row row) const {
  return HasInk(row.leading_download_digits()) && !HasInk(row.gap());
}

// Games are red, downloads green, video is purple and the internet blue.
layout::Tab PanelDriver::ShownMode() const {
  constexpr POINT kBrightestCorner{304, 196};
  const COLORREF colour = ColourAt(kBrightestCorner);
  const BYTE red = GetRValue(colour);
  const BYTE green = GetGValue(colour);
  if (GetBValue(colour) > std::max(red, green)) {
    return red > green ? layout::Tab::kVideo : layout::Tab::kInternet;
  }
  return red > green ? layout::Tab::kGame : layout::Tab::kDownload;
}

HWND PanelDriver::OpenTip() const {
  const HWND owner = GetAncestor(window(), GA_ROOT);
  HWND tip = nullptr;
  while ((tip = FindWindowExW(nullptr, tip, nullptr, L"speedlimittip"))) {
    if (GetWindow(tip, GW_OWNER) == owner && IsWindowVisible(tip)) break;
  }
  return tip;
}

void PanelDriver::ScrollToTop() const { ScrollToEnd(1); }

void PanelDriver::ScrollToBottom() const { ScrollToEnd(-1); }

void PanelDriver::ScrollToEnd(int notch) const {
  // A notch moves the thumb by 15 pixels of its 225, whatever the list's length.
  constexpr int kNotchesEndToEnd = 15;
  Wheel(layout::RowFromTop(1).blank(), notch * kNotchesEndToEnd);
}

}  // namespace sim
