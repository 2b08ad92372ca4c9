#pragma once

#include <windows.h>

#include "common/win/handles.h"

// Draws the corners and the sides of the skin "dlg_shadow", if there is one, around an area of that
// size. The middle stays as it is.
void TgDrawShadowFrame(HDC dc, SIZE size);

class IShadowPaintHook {
 public:
  // `rect` is the whole shadow, owner included. Answers whether the skin is to be drawn as well.
  virtual bool OnPaintShadow(HDC dc, const RECT& rect) = 0;

 protected:
  ~IShadowPaintHook() = default;
};

// The drop shadow of a top-level window: a layered popup that follows its owner and lets the mouse
// through. When the system refuses, there is no shadow.
class CShadowWnd {
 public:
  // Does nothing when it has been done, until the owner's WM_DESTROY. The shadow starts out hidden.
  void Create(HWND owner);

  // To be given the owner's messages, which the owner then handles as ever. Answers whether the
  // shadow watches the message; before Create, true for all.
  bool OnOwnerMessage(UINT message, WPARAM wparam, HWND owner, LPARAM lparam);

  // Shows the shadow if the owner can be seen, and hides it if not.
  void Show(HWND owner);
  void Repaint(HWND owner);

  HWND owner() const { return owner_; }
  HWND window() const { return window_.get(); }
  bool shown() const { return shown_; }

  // How far the shadow reaches beyond the owner, in pixels.
  void set_extent(int extent) { extent_ = extent; }

  // Borrowed; may be null.
  void set_paint_hook(IShadowPaintHook* hook) { paint_hook_ = hook; }

 private:
  RECT GetBounds(HWND owner) const;
  void Appear(HWND owner);
  void Hide();
  void Destroy();
  void Follow(HWND owner);
  void OnOwnerSize(HWND owner, WPARAM size_type, LPARAM size);

  HWND owner_ = nullptr;
  UniqueWindow window_;
  bool created_ = false;
  bool shown_ = false;
  int extent_ = 0;
  LPARAM last_size_ = 0;
  bool repaint_pending_ = false;
  IShadowPaintHook* paint_hook_ = nullptr;
};
