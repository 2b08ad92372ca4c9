#pragma once

#include "tgwin/window/window.h"

// Stands for the host window's child window that has the control's id, which it moves, shows and
// hides but does not own.
class CTgRealWnd : public CTgWindow {
 public:
  static constexpr char kTag[] = "realwnd";

  const char* GetClassName() const override { return kTag; }
  bool NeedRedrawOnStateChange() const override { return false; }

  // Leaves the control's own state alone.
  void ShowHostedWindow(bool show) const;

 protected:
  void OnPaint(HDC) override {}
  void OnPlace(const WINDOWPOS& placement) override;
  void OnShow(bool visible) override;
  void OnDestroy() override { ShowHostedWindow(false); }

  // Null when there is none.
  HWND GetHostedWindow() const;

  // Has a window that was moved without redrawing draw its frame again.
  static void RefreshFrame(HWND window);

 private:
  // At the last placement. Another host has another window, which is yet to be put in place.
  HWND placed_in_ = nullptr;
};

// Also has the window paint whenever the control is painted.
class CTgRealWnd2 : public CTgRealWnd {
 public:
  static constexpr char kTag[] = "realwnd2";

  const char* GetClassName() const override { return kTag; }

 protected:
  void OnPaint(HDC dc) override;
};
