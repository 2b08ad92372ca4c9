#include "tgwin/view/frame.h"

#include <iterator>
#include <utility>

#include "common/win/gdi_plus.h"
#include "tgwin/graphics/geometry.h"
#include "tgwin/windowing/native_window.h"

namespace {

constexpr int kBandWidth = 4;

constexpr Gdiplus::ARGB kBorderColor = 0x6E000000;
constexpr int kBorderCornerCut = 3;

bool DragsFullWindows() {
  BOOL setting = FALSE;
  SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &setting, 0);
  return setting;
}

void SetDragsFullWindows(bool setting) {
  if (setting == DragsFullWindows()) return;
  SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, setting, nullptr, 0);
}

}  // namespace

int TgFindResizeBand(SIZE client, POINT point) {
  const auto [width, height] = client;
  const int right = width - kBandWidth;
  const int bottom = height - kBandWidth;
  if (TgIsEmpty(TgRectOf(client))) return HTCLIENT;

  // In a tiny window the bands overlap, and the first one counts.
  const std::pair<RECT, int> bands[] = {
      {{0, 0, kBandWidth, kBandWidth}, HTTOPLEFT},
      {{right, 0, width, kBandWidth}, HTTOPRIGHT},
      {{kBandWidth, 0, right, kBandWidth}, HTTOP},
      {{0, kBandWidth, kBandWidth, bottom}, HTLEFT},
      {{0, bottom, kBandWidth, height}, HTBOTTOMLEFT},
      {{kBandWidth, bottom, right, height}, HTBOTTOM},
      {{right, bottom, width, height}, HTBOTTOMRIGHT},
      {{right, kBandWidth, width, height}, HTRIGHT},
  };
  for (const auto& [band, hit_code] : bands) {
    if (PtInRect(&band, point)) return hit_code;
  }
  return HTCLIENT;
}

HCURSOR TgLoadResizeCursor(int hit_code) {
  switch (hit_code) {
    case HTLEFT:
    case HTRIGHT:
      return LoadCursorW(nullptr, IDC_SIZEWE);
    case HTTOP:
    case HTBOTTOM:
      return LoadCursorW(nullptr, IDC_SIZENS);
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
      return LoadCursorW(nullptr, IDC_SIZENWSE);
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
      return LoadCursorW(nullptr, IDC_SIZENESW);
    default:
      return nullptr;
  }
}

void TgCalculateClientArea(HWND window, const TgLayer& layer, NCCALCSIZE_PARAMS& parameters) {
  const WINDOWPOS* placement = parameters.lppos;
  if (!placement || (placement->flags & SWP_NOSIZE)) return;
  RECT& client = parameters.rgrc[0];
  const RECT base = TgHasStyle(window, WS_CHILD) ? client : TgWindowRect(window);
  const POINT origin = placement->flags & SWP_NOMOVE ? POINT{base.left, base.top}
                                                     : POINT{placement->x, placement->y};
  const SIZE size =
      layer.HoldsSize() ? layer.size : layer.RaiseToMinimum({placement->cx, placement->cy});
  client = TgRectAt(origin.x, origin.y, size.cx, size.cy);
}

void TgFillSizeLimits(HWND window, const TgLayer& layer, MINMAXINFO& limits) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONULL), &monitor)) return;
  OffsetRect(&monitor.rcWork, -monitor.rcMonitor.left, -monitor.rcMonitor.top);
  const RECT maximized = layer.resizable ? monitor.rcWork : TgRectOf(layer.size);
  limits.ptMaxPosition = {maximized.left, maximized.top};
  limits.ptMaxSize = limits.ptMaxTrackSize = {TgWidth(maximized), TgHeight(maximized)};
  limits.ptMinTrackSize = {layer.size.cx, layer.size.cy};
}

void TgDrawWindowBorder(HDC dc, SIZE size) {
  if (!StartGdiplus()) return;
  constexpr int kCut = kBorderCornerCut;
  const int right = size.cx - 1;
  const int bottom = size.cy - 1;
  const Gdiplus::Point outline[] = {
      {kCut, 0},
      {right - kCut, 0},
      {right, kCut},
      {right, bottom - kCut},
      {right - kCut, bottom},
      {kCut, bottom},
      {0, bottom - kCut},
      {0, kCut},
      {kCut, 0},
  };
  const Gdiplus::Pen pen{Gdiplus::Color{kBorderColor}, 1.0f};
  Gdiplus::Graphics{dc}.DrawLines(&pen, outline, std::size(outline));
}

void TgOutlineDrag::Begin() {
  if (saved_setting_) return;
  saved_setting_ = DragsFullWindows();
  SetDragsFullWindows(false);
}

void TgOutlineDrag::End() {
  if (const auto setting = std::exchange(saved_setting_, {})) SetDragsFullWindows(*setting);
}
