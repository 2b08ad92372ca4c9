#pragma once

#include <windows.h>

#include <optional>

#include "tgwin/view/layer.h"

// A dialog view has no frame of the system's: all of its window is client area, and the outermost
// pixels of that resize it.

// HTLEFT to HTBOTTOMRIGHT on a resize band, else HTCLIENT.
int TgFindResizeBand(SIZE client, POINT point);

// Null for HTCLIENT.
HCURSOR TgLoadResizeCursor(int hit_code);

// For WM_NCCALCSIZE.
void TgCalculateClientArea(HWND window, const TgLayer& layer, NCCALCSIZE_PARAMS& parameters);

// For WM_GETMINMAXINFO.
void TgFillSizeLimits(HWND window, const TgLayer& layer, MINMAXINFO& limits);

// A thin, translucent line around the area, with its corners cut.
void TgDrawWindowBorder(HDC dc, SIZE size);

// Has the system show only a window's outline while it is dragged. That is a setting of the whole
// desktop, so it is put back afterwards, at the latest by the destructor.
class TgOutlineDrag {
 public:
  TgOutlineDrag() = default;
  TgOutlineDrag(const TgOutlineDrag&) = delete;
  TgOutlineDrag& operator=(const TgOutlineDrag&) = delete;
  ~TgOutlineDrag() { End(); }

  void Begin();
  void End();

 private:
  std::optional<bool> saved_setting_;
};
