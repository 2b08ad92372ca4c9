/*
 * Keeps a window in step with its document by way of a scene and a pixel buffer. The scene is
 * rebuilt when the document or the client size has changed; the buffer is then repainted where the
 * new scene differs from the one it shows. An ordinary window is invalidated and copies from the
 * buffer when it paints, while a layered one is handed the whole buffer. The same pointer in
 * scene_ and buffered_scene_ means that the buffer needs no repainting for the document's sake.
 */
#include "simulator/lmgui2/paint/view.h"

#include "common/win/gdi.h"

namespace sim {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kTransparent = 0;

void CopyArea(HDC to, const DibSurface& from, const RECT& area) {
  if (!from) return;
  BitBlt(to, area.left, area.top, area.right - area.left, area.bottom - area.top, from.dc(),
         area.left, area.top, SRCCOPY);
}

}  // namespace

void View::Attach(HWND window) {
  window_ = window;
  layered_ = GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED;
}

void View::Detach() {
  window_ = nullptr;
  scene_.reset();
  buffered_scene_.reset();
  buffer_ = {};
  images_.Clear();
}

void View::Refresh() {
  // A hidden window returns before the document's change is taken, so the change is still there
  // when the window is shown.
  if (!IsWindowVisible(window_)) return;
  const std::vector<RECT> areas = UpdateBuffer();
  if (!layered_) {
    for (const RECT& area : areas) InvalidateRect(window_, &area, FALSE);
  } else if (!areas.empty()) {
    PresentLayered();
  }
}

// A layered window gets no WM_PAINT when it appears or grows.
void View::OnWindowChanged() {
  if (!layered_ || !IsWindowVisible(window_)) return;
  UpdateBuffer();
  PresentLayered();
}

void View::OnPaint() {
  // Must come before the paint begins, so that the areas it invalidates belong to the dirty
  // rectangle copied below.
  Refresh();
  const PaintDc dc{window_};
  if (!layered_) CopyArea(dc.get(), buffer_, dc.dirty());
}

void View::PrintTo(HDC dc) {
  Refresh();
  // Refresh skips a hidden window, so the buffer is updated here as well. The order matters: with
  // the buffer updated first, Refresh would find no differences and leave a visible window stale.
  UpdateBuffer();
  CopyArea(dc, buffer_, viewport_);
}

Element* View::HitTest(POINT point) {
  // This may replace the scene without painting it; the next UpdateBuffer notices, since
  // buffered_scene_ still points to the old one.
  UpdateScene();
  if (!PtInRect(&viewport_, point)) return nullptr;
  Element* target = FindMouseTarget(*scene_, document_, point);
  return target ? target : &document_.top();
}

RECT View::Viewport() const {
  RECT client{};
  GetClientRect(window_, &client);
  return client;
}

void View::UpdateScene() {
  const RECT viewport = Viewport();
  if (!document_.TakeChange() && scene_ && EqualRect(&viewport, &viewport_)) return;
  viewport_ = viewport;
  scene_.reset();  // Its elements may be gone, so it must not outlast a failure below.
  scene_ = std::make_shared<Scene>(BuildScene(document_, viewport, images_, fonts_));
}

std::vector<RECT> View::UpdateBuffer() {
  UpdateScene();
  std::vector<RECT> areas;
  // A client rectangle starts at 0, 0, so its right and bottom are the buffer's width and height.
  // A new buffer is painted whole.
  if (!buffered_scene_ || buffer_.width() != viewport_.right ||
      buffer_.height() != viewport_.bottom) {
    buffer_ = DibSurface{viewport_.right, viewport_.bottom};
    if (buffer_) areas = {viewport_};
  } else if (buffered_scene_ != scene_) {
    areas = FindDifferences(*buffered_scene_, *scene_);
  }
  for (const RECT& area : areas) {
    Fill(buffer_, area, layered_ ? kTransparent : kWhite);
    for (const SceneItem& item : *scene_) Paint(buffer_, area, item.drawing);
  }
  // The old scene may outlive its elements here, which is harmless because the comparison reads
  // its drawings alone.
  buffered_scene_ = scene_;
  return areas;
}

void View::PresentLayered() const {
  if (!buffer_) return;
  POINT origin{};
  SIZE size{buffer_.width(), buffer_.height()};
  // AC_SRC_ALPHA expects colours already multiplied by their alpha.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 0xFF, AC_SRC_ALPHA};
  UpdateLayeredWindow(window_, nullptr, nullptr, &size, buffer_.dc(), &origin, 0, &blend,
                      ULW_ALPHA);
}

}  // namespace sim
