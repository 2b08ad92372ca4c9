#include "tgwin/view/dialog_view.h"

#include "tgwin/core/markup.h"
#include "tgwin/dpi/dpi.h"
#include "tgwin/resources/res_manager.h"
#include "tgwin/view/glass.h"
#include "tgwin/view/modal.h"
#include "tgwin/windowing/native_window.h"

// The layout, the window's life and the modal run. See also dialog_view_messages.cpp.

namespace {

constexpr DWORD kDefaultStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP;
constexpr DWORD kDefaultExtendedStyle = WS_EX_CONTROLPARENT;
constexpr int kShadowExtent = 4;

constexpr DWORD StyleOr(DWORD style, DWORD fallback) { return style != 0 ? style : fallback; }

}  // namespace

CTgDialogViewImplEx::CTgDialogViewImplEx(UINT layout_id) : layout_id_(layout_id) {
  shadow_.set_extent(kShadowExtent);
}

CTgDialogViewImplEx::~CTgDialogViewImplEx() {
  Detach();
  content_->parts.Clear();
  TearDownWindow();
}

bool CTgDialogViewImplEx::LoadLayout(UINT id) {
  std::string text;
  return TgResManager::Instance().LoadData(id, kTgXmlType, text, /*allow_provider=*/true) &&
         LoadLayoutXml(text);
}

bool CTgDialogViewImplEx::LoadLayoutXml(const std::string& text) {
  layout_loaded_ = false;
  content_->layer.ResetStyles();
  content_->parts.Clear();
  content_->mouse.ForgetControls();

  TiXmlDocument document;
  const TiXmlElement* root = TgParseMarkup(text, TgLayer::kTag, document);
  if (!root) {
    RedrawAll();
    return false;
  }
  content_->layer.Read(*root);
  content_->parts.Load(*root, content_->layer.dpi_aware);
  layout_loaded_ = true;
  LayoutParts();
  return true;
}

HWND CTgDialogViewImplEx::Create(HWND owner) {
  if (!layout_loaded_ && (layout_id_ == 0 || !LoadLayout(layout_id_))) return nullptr;
  DestroyWindow();

  const std::weak_ptr<void> watch = Watch();
  const std::shared_ptr<Content> content = content_;
  const TgLayer& layer = content->layer;
  const SIZE size = layer.RaiseToMinimum(layer.size);
  const TgDpi::RestoreThreadAwareness awareness{
      layer.dpi_aware ? TgDpi::Instance().SetThreadAwareness(kTgPerMonitorAware) : 0};
  const HWND created =
      CreateBoundWindow(owner, layer.title.c_str(), StyleOr(GetStyle(), kDefaultStyle),
                        StyleOr(GetExStyle(), kDefaultExtendedStyle));
  const auto current_window = [&] { return watch.expired() ? nullptr : window(); };
  if (!created || current_window() != created) return nullptr;

  SetUpWindow();
  SendMessageW(created, WM_INITDIALOG, reinterpret_cast<WPARAM>(created), 0);
  if (current_window() != created) return current_window();
  content->parts.ShowRealWindows();
  MoveWindow(created, 0, 0, size.cx, size.cy, FALSE);
  if (current_window() == created && layer.size.cx != 0 && layer.size.cy != 0) LayoutParts();
  return current_window();
}

void CTgDialogViewImplEx::SetUpWindow() {
  content_->parts.SetHostHwnd(window());
  content_->mouse.Attach(window());
  content_->buffer.MarkAllStale();
  if (options_.shadow && !TgHasStyle(window(), WS_CHILD)) shadow_.Create(window());
  awaits_first_show_ = true;
  options_.bring_to_front = true;
  glass_active_ = options_.glass && ExtendGlass(window());
  if (IsGlassInEffect()) TgModifyStyle(window(), GWL_EXSTYLE, 0, WS_EX_LAYERED);
}

// The controls outlive the window, and must not report to whichever gets its handle next.
void CTgDialogViewImplEx::TearDownWindow() {
  content_->parts.SetHostHwnd(nullptr);
  content_->mouse.Detach();
  shadow_.OnOwnerMessage(WM_DESTROY, 0, shadow_.owner(), 0);
  outline_drag_.End();
}

void CTgDialogViewImplEx::LayoutParts() {
  const SIZE client = TgSizeOf(TgClientRect(window()));
  if (client.cx == 0) return;
  const std::weak_ptr<void> watch = Watch();
  const std::shared_ptr<Content> content = content_;
  content->parts.Layout(client);
  if (!watch.expired()) RedrawAll();
}

void CTgDialogViewImplEx::RedrawAll() {
  content_->buffer.MarkAllStale();
  if (window()) InvalidateRect(window(), nullptr, FALSE);
}

int CTgDialogViewImplEx::DoModal(HWND owner) {
  const std::weak_ptr<void> watch = Watch();
  if (!owner) owner = GetActiveWindow();
  TgDisabledOwner disabled_owner{owner};
  modal_ended_ = false;
  const HWND dialog = Create(owner);
  if (!dialog) return 0;

  TgCenterWindow(dialog, owner);
  if (!watch.expired() && options_.bring_to_front) TgBringToFront(dialog);
  if (!watch.expired()) RunModalLoop();
  if (!watch.expired()) modal_ended_ = false;

  // Hidden without giving up the activation, which would go to a stranger while the owner is
  // disabled.
  SetWindowPos(dialog, nullptr, 0, 0, 0, 0,
               SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
  disabled_owner.TakeOverFrom(dialog);
  const int result = watch.expired() ? 0 : modal_result_;
  ::DestroyWindow(dialog);
  return result;
}

void CTgDialogViewImplEx::EndDialog(int result) {
  modal_result_ = result;
  modal_ended_ = true;
  TgWakeMessageLoop();
}

void CTgDialogViewImplEx::RunModalLoop() {
  TgRunMessageLoop(window(), [this, watch = Watch()] { return watch.expired() || modal_ended_; });
}
