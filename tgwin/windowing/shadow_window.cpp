#include "tgwin/windowing/shadow_window.h"

#include <utility>

#include "tgwin/graphics/bitmap.h"
#include "tgwin/skins/skin_table.h"
#include "tgwin/windowing/native_window.h"
#include "tgwin/windowing/window_class.h"

namespace {

constexpr wchar_t kClassName[] = L"TgShadowWndClass";
constexpr char kSkinName[] = "dlg_shadow";

// Between the skin's corners. Its first pixel is stretched along each side.
constexpr int kSkinMiddleWidth = 2;

// Which of the three stretches of a row or a column.
enum Section { kNear, kMiddle, kFar };

struct Span {
  int begin;
  int end;
};

Span GetSection(Section section, int length, int corner, int middle_end) {
  if (section == kNear) return {0, corner};
  return section == kMiddle ? Span{corner, middle_end} : Span{length - corner, length};
}

// The settings after whose change the system may have moved the owner.
bool MayMoveWindows(WPARAM setting) {
  return setting == 0 || setting == SPI_ICONVERTICALSPACING || setting == SPI_SETWORKAREA;
}

}  // namespace

void TgDrawShadowFrame(HDC dc, SIZE size) {
  CTgSkinBase* skin = TgSkinTable::Find(kSkinName);
  if (!skin) return;
  const SIZE skin_size = skin->GetSize();
  const int corner = (skin_size.cx - kSkinMiddleWidth) / 2;
  for (const Section row : {kNear, kMiddle, kFar}) {
    const Span to_y = GetSection(row, size.cy, corner, size.cy - corner);
    const Span from_y = GetSection(row, skin_size.cy, corner, corner + 1);
    for (const Section column : {kNear, kMiddle, kFar}) {
      if (row == kMiddle && column == kMiddle) continue;
      const Span to_x = GetSection(column, size.cx, corner, size.cx - corner);
      const Span from_x = GetSection(column, skin_size.cx, corner, corner + 1);
      skin->DrawPart(dc, {to_x.begin, to_y.begin, to_x.end, to_y.end},
                     {from_x.begin, from_y.begin, from_x.end, from_y.end});
    }
  }
}

void CShadowWnd::Create(HWND owner) {
  if (std::exchange(created_, true)) return;
  static const TgWindowClass window_class{TgDescribeWindowClass(kClassName, DefWindowProcW)};
  window_.reset(CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT, window_class.name(), nullptr,
                                WS_POPUPWINDOW, CW_USEDEFAULT, 0, 0, 0, owner, nullptr,
                                window_class.instance(), nullptr));
  owner_ = owner;
}

bool CShadowWnd::OnOwnerMessage(UINT message, WPARAM wparam, HWND owner, LPARAM lparam) {
  if (!created_) return true;
  switch (message) {
    case WM_DESTROY:
      Destroy();
      return true;
    case WM_MOVE:
      Follow(owner);
      return true;
    case WM_SIZE:
      OnOwnerSize(owner, wparam, lparam);
      return true;
    case WM_PAINT:
      if (std::exchange(repaint_pending_, false)) Repaint(owner);
      return true;
    case WM_SHOWWINDOW:
      if (!wparam) Hide();
      return true;
    case WM_WININICHANGE:
      if (MayMoveWindows(wparam)) Follow(owner);
      return true;
    case WM_MOVING:
      return true;
    case WM_EXITSIZEMOVE:
      if (shown_) Repaint(owner);
      return true;
    default:
      return false;
  }
}

void CShadowWnd::Show(HWND owner) {
  if (!created_) return;
  if (TgHasStyle(owner, WS_VISIBLE) && !TgHasStyle(owner, WS_MINIMIZE)) {
    Appear(owner);
  } else {
    Hide();
  }
}

void CShadowWnd::Repaint(HWND owner) {
  const RECT bounds = GetBounds(owner);
  CTgBitmap picture;
  if (!window_ || !picture.CreateDib(TgWidth(bounds), TgHeight(bounds))) return;
  if (!paint_hook_ || paint_hook_->OnPaintShadow(picture.dc(), TgRectOf(picture.size()))) {
    TgDrawShadowFrame(picture.dc(), picture.size());
  }
  picture.UpdateLayered(window(), nullptr, kTgOpaque, bounds);
}

RECT CShadowWnd::GetBounds(HWND owner) const {
  RECT bounds = TgWindowRect(owner);
  InflateRect(&bounds, extent_, extent_);
  return bounds;
}

void CShadowWnd::Appear(HWND owner) {
  shown_ = true;
  Repaint(owner);
  if (window_) ShowWindow(window(), SW_SHOWNA);
}

void CShadowWnd::Hide() {
  shown_ = false;
  if (window_) ShowWindow(window(), SW_HIDE);
}

void CShadowWnd::Destroy() {
  Hide();
  window_.reset();
  owner_ = nullptr;
  created_ = false;
}

void CShadowWnd::Follow(HWND owner) {
  if (!shown_) return;
  if (TgIsEmpty(TgWindowRect(owner))) return Hide();
  const RECT bounds = GetBounds(owner);
  SetWindowPos(window(), owner, bounds.left, bounds.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

void CShadowWnd::OnOwnerSize(HWND owner, WPARAM size_type, LPARAM size) {
  const bool minimized = size_type == SIZE_MINIMIZED;
  if (!minimized && TgIsEmpty(TgWindowRect(owner))) return Hide();

  const bool resized = std::exchange(last_size_, size) != size;
  if (minimized) return Hide();
  if (!TgHasStyle(owner, WS_VISIBLE)) return;
  if (!shown_) return Appear(owner);
  if (resized) repaint_pending_ = true;
}
