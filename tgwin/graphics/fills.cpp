#include "tgwin/graphics/fills.h"

#include "common/library_search.h"
#include "common/win/handles.h"
#include "tgwin/graphics/geometry.h"

namespace {

TRIVERTEX MakeVertex(LONG x, LONG y, COLORREF color) {
  const auto widen = [](BYTE channel) { return static_cast<COLOR16>(channel << 8); };
  return {x, y, widen(GetRValue(color)), widen(GetGValue(color)), widen(GetBValue(color)), 0};
}

// Looked up at each call: without the library there are no gradients, and nothing else is lost.
void DrawGradient(HDC dc, TRIVERTEX (&corners)[2], GRADIENT_RECT& mesh, ULONG mode) {
  using GradientFillFunction = BOOL(WINAPI*)(HDC, TRIVERTEX*, ULONG, void*, ULONG, ULONG);
  const UniqueModule library{LoadSystemLibrary(L"msimg32.dll")};
  if (const auto fill = GetExport<GradientFillFunction>(library.get(), "GradientFill")) {
    fill(dc, corners, 2, &mesh, 1, mode);
  }
}

}  // namespace

void TgFillSolid(HDC dc, const RECT& rect, COLORREF color) {
  if (TgIsEmpty(rect)) return;
  const COLORREF previous =
      SetBkColor(dc, RGB(GetRValue(color), GetGValue(color), GetBValue(color)));
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
  SetBkColor(dc, previous);
}

void TgFillGradient(HDC dc, const RECT& rect, COLORREF from, COLORREF to,
                    TgGradientDirection direction) {
  if (TgIsEmpty(rect)) return;
  TRIVERTEX corners[] = {MakeVertex(rect.left, rect.top, from),
                         MakeVertex(rect.right, rect.bottom, to)};
  GRADIENT_RECT mesh{0, 1};
  const bool vertical = direction == TgGradientDirection::kTopToBottom;
  DrawGradient(dc, corners, mesh, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}
