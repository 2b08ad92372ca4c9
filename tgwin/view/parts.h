#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "tgwin/containers/dialog.h"
#include "tgwin/extended/control_creator.h"

// The header, the body and the footer of a dialog view. A part that the layout leaves out takes no
// room and is neither hit nor painted.
class TgViewParts {
 public:
  TgViewParts();
  TgViewParts(const TgViewParts&) = delete;
  TgViewParts& operator=(const TgViewParts&) = delete;

  // Destroys the parts' controls.
  void Clear();

  // From the child elements of a layout's root.
  void Load(const TiXmlElement& layer, bool dpi_aware);

  void SetHostHwnd(HWND host);
  void ShowRealWindows();

  // The header at the top, the footer at the bottom and the body between them.
  void Layout(SIZE client);

  // These go through the header, the body and the footer in this order.
  void Paint(HDC dc, HRGN clip);
  TgWindowPtr FindChildById(int id);
  TgWindowPtr HitTest(POINT point);

  TgWindowPtr HitTestHeader(POINT point) { return header_.HitTest(point); }

 private:
  struct Part {
    void Load(const TiXmlElement& element, const std::string& pos);
    TgWindowPtr HitTest(POINT point);

    std::shared_ptr<CTgDialog> container = std::make_shared<CTgDialog>();
    bool loaded = false;
  };

  std::array<Part*, 3> GetParts() { return {&header_, &body_, &footer_}; }

  CTgControlCreator creator_;
  Part header_;
  Part body_;
  Part footer_;
};
