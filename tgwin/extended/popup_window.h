#pragma once

#include <utility>

#include "common/win/handles.h"
#include "tgwin/controls/real_window.h"

// A "realwnd" that also serves a layered host, in which child windows cannot show: there it keeps a
// popup window over its own place on the screen.
class CTgRealWndEx : public CTgRealWnd {
 public:
  static constexpr char kTag[] = "realwndex";

  const char* GetClassName() const override { return kTag; }
  void OnHostMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

  // The popup is moved the next time the control or its host is.
  void set_popup(UniqueWindow popup) { popup_ = std::move(popup); }
  HWND popup() const { return popup_.get(); }

 protected:
  void OnPlace(const WINDOWPOS& placement) override;
  void OnShow(bool visible) override;
  void OnDestroy() override;

 private:
  bool IsHostLayered() const;

  // The window whose client coordinates the control's rectangle is in, as the host tells.
  HWND AskCoordinateWindow() const;

  // `origin` is where the point (0, 0) of those coordinates lies on the screen.
  void MovePopup(POINT origin, UINT flags) const;

  // Does not show it while the control or an ancestor is hidden.
  void ShowPopup(bool show) const;

  UniqueWindow popup_;
};
