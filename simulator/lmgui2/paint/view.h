#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "common/win/dib.h"
#include "simulator/lmgui2/paint/scene.h"

namespace sim {

// Shows a document in a window through a back buffer, in which only what has changed is redrawn.
class View {
 public:
  View(Document& document, Fonts& fonts, const HostLink& host)
      : document_(document), fonts_(fonts), images_(host) {}

  void Attach(HWND window);
  // Frees the buffer and the images.
  void Detach();

  // Brings a visible window up to date with the document.
  void Refresh();
  void OnWindowChanged();
  void OnPaint();
  void PrintTo(HDC dc);

  // What the mouse meets at the point: an element, else the document's top; null outside the page.
  Element* HitTest(POINT point);

 private:
  RECT Viewport() const;
  void UpdateScene();
  // Answers the areas that it has redrawn.
  std::vector<RECT> UpdateBuffer();
  void PresentLayered() const;

  Document& document_;
  Fonts& fonts_;
  Images images_;
  HWND window_ = nullptr;
  bool layered_ = false;
  RECT viewport_{};
  std::shared_ptr<const Scene> scene_;
  std::shared_ptr<const Scene> buffered_scene_;
  DibSurface buffer_;
};

}  // namespace sim
