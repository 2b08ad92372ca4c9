#include <utility>

#include "tgwin/skins/skin_table.h"
#include "tgwin/view/dialog_view.h"
#include "tgwin/view/glass.h"
#include "tgwin/view/modal.h"
#include "tgwin/window/messages.h"
#include "tgwin/windowing/native_window.h"
#include "tgwin/windowing/reflection.h"

// How a dialog view answers its window's messages, painting included.

namespace {

template <typename Record>
Record* RecordOf(LPARAM lparam) {
  return reinterpret_cast<Record*>(lparam);
}

// The system's own colours stay, whatever the child has done to the device context.
TgReply Reflect(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const TgReply reply = TgReflectToChild(window, message, wparam, lparam);
  return TgIsControlColorMessage(message) ? std::nullopt : reply;
}

void FocusFirstTabItem(HWND window) {
  const HWND item = GetNextDlgTabItem(window, nullptr, FALSE);
  if (IsChild(window, item)) SetFocus(item);
}

}  // namespace

TgReply CTgDialogViewImplEx::ProcessWindowMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  const std::weak_ptr<void> watch = Watch();
  const std::shared_ptr<Content> content = content_;
  if (options_.shadow) shadow_.OnOwnerMessage(message, wparam, window(), lparam);

  TgReply reply = content->mouse.OnMessage(message, wparam, lparam);
  if (!reply && !watch.expired()) reply = ProcessFrameMessage(message, wparam, lparam);
  if (!reply && !watch.expired()) reply = ProcessContentMessage(message, wparam, lparam);
  if (!reply && !watch.expired()) reply = Reflect(window(), message, wparam, lparam);
  return reply;
}

TgReply CTgDialogViewImplEx::ProcessFrameMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  const TgLayer& layer = content_->layer;
  switch (message) {
    case WM_SIZE:
      return OnSize(wparam);
    case WM_NCCALCSIZE:
      if (auto* parameters = RecordOf<NCCALCSIZE_PARAMS>(lparam); parameters && wparam) {
        TgCalculateClientArea(window(), layer, *parameters);
      }
      return 0;
    case WM_WINDOWPOSCHANGING:
      if (auto* placement = RecordOf<WINDOWPOS>(lparam); placement && layer.HoldsSize()) {
        placement->cx = layer.size.cx;
        placement->cy = layer.size.cy;
      }
      return std::nullopt;
    case WM_WINDOWPOSCHANGED:
      DefWindowProcW(window(), message, 0, lparam);  // Sends WM_SIZE and WM_MOVE.
      return 0;
    case WM_GETMINMAXINFO:
      if (auto* limits = RecordOf<MINMAXINFO>(lparam)) TgFillSizeLimits(window(), layer, *limits);
      return 0;
    case WM_ENTERSIZEMOVE:
      if (options_.outline_drag) outline_drag_.Begin();
      return 0;
    case WM_EXITSIZEMOVE:
      outline_drag_.End();
      return 0;
    case WM_DWMCOMPOSITIONCHANGED:
      if (options_.glass) OnCompositionChanged();
      return 0;
    case WM_MOVE:
    case WM_NCACTIVATE:
      return 1;
    case WM_NCPAINT:
      return 0;
    case WM_NCDESTROY:
      TearDownWindow();
      TgWakeMessageLoop();
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

TgReply CTgDialogViewImplEx::ProcessContentMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_PRINT:
      RefreshBuffer();
      content_->buffer.bitmap().DrawTo(reinterpret_cast<HDC>(wparam));
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SHOWWINDOW:
      if (wparam) OnShow();
      return std::nullopt;
    case WM_DESTROY:
      content_->buffer.Release();
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTARROWS;
    case WM_SETFOCUS:
      FocusFirstTabItem(window());
      return std::nullopt;
    case WM_COMMAND:
      if (LOWORD(wparam) != IDOK && LOWORD(wparam) != IDCANCEL) return std::nullopt;
      TgNotifyView(window(), kTgNotifyClick, LOWORD(wparam));
      return 0;
    case WM_NOTIFY:
      return OnNotify(lparam);
    case TGM_REALWND_HOST:
      if (auto* query = RecordOf<TgRealWndHostQuery>(lparam)) query->coordinate_window = window();
      return 1;
    case TGM_IS_LAYERED:
      return PaintsWithAlpha();
    default:
      return std::nullopt;
  }
}

TgReply CTgDialogViewImplEx::OnSize(WPARAM size_type) {
  if (size_type == SIZE_MINIMIZED) return 0;
  if (size_type == SIZE_MAXIMIZED && !content_->layer.resizable) {
    TgModifyStyle(window(), GWL_STYLE, 0, WS_MAXIMIZE);
    TgCenterWindowInView(window());
    return std::nullopt;
  }
  const SIZE client = TgSizeOf(TgClientRect(window()));
  if (client.cx != 0 && content_->buffer.Resize(client)) LayoutParts();
  return 0;
}

TgReply CTgDialogViewImplEx::OnNotify(LPARAM record) {
  const TgRedrawNotice* request = TgAsRedrawNotice(window(), record);
  if (!request) return std::nullopt;
  content_->buffer.MarkStale(request->rect);
  InvalidateRect(window(), &request->rect, FALSE);
  return 0;
}

// A layered window stays invisible until it has been given its first picture.
void CTgDialogViewImplEx::OnShow() {
  if (std::exchange(awaits_first_show_, false) && TgHasExtendedStyle(window(), WS_EX_LAYERED)) {
    SendMessageW(window(), WM_PAINT, 0, 0);
  }
}

void CTgDialogViewImplEx::OnPaint() {
  const PaintDc paint{window()};
  RefreshBuffer();
  CTgBitmap& picture = content_->buffer.bitmap();
  OnBeforeOutput(picture);
  if (TgHasExtendedStyle(window(), WS_EX_LAYERED)) {
    picture.UpdateLayered(window(), paint.get(), options_.layered_alpha);
  } else {
    picture.DrawTo(paint.get());
  }
  if (IsGlassInEffect()) ApplyGlassRegion();
  if (options_.shadow && !shadow_.shown()) shadow_.Show(shadow_.owner());
}

void CTgDialogViewImplEx::RefreshBuffer() {
  content_->buffer.Refresh(PaintsWithAlpha(), [this](HDC dc, HRGN clip) {
    const std::string& frame_skin = content_->layer.frame_skin;
    if (CTgSkinBase* frame = frame_skin.empty() ? nullptr : TgSkinTable::Find(frame_skin)) {
      frame->Draw(dc, TgClientRect(window()), 0);
    }
    content_->parts.Paint(dc, clip);
    if (options_.border && !TgHasStyle(window(), WS_CHILD)) DrawBorder(dc);
  });
}

void CTgDialogViewImplEx::DrawBorder(HDC dc) {
  TgDrawWindowBorder(dc, TgSizeOf(TgClientRect(window())));
}

bool CTgDialogViewImplEx::PaintsWithAlpha() const {
  return !TgHasStyle(window(), WS_CHILD) &&
         (glass_active_ || TgHasExtendedStyle(window(), WS_EX_LAYERED));
}

void CTgDialogViewImplEx::OnCompositionChanged() {
  glass_active_ = false;
  if (TgHasStyle(window(), WS_CHILD)) return;
  if (TgIsCompositionEnabled()) {
    TgModifyStyle(window(), GWL_EXSTYLE, 0, WS_EX_LAYERED);
    glass_active_ = ExtendGlass(window());
  } else {
    TgModifyStyle(window(), GWL_EXSTYLE, content_->layer.extended_style & WS_EX_LAYERED, 0);
  }
  RedrawAll();
}

bool CTgDialogViewImplEx::IsGlassInEffect() const {
  return glass_active_ && TgIsCompositionEnabled();
}

void CTgDialogViewImplEx::ApplyGlassRegion() { TgBlurBehind(window()); }
