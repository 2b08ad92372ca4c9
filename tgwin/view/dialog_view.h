#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "tgwin/view/back_buffer.h"
#include "tgwin/view/frame.h"
#include "tgwin/view/layer.h"
#include "tgwin/view/mouse.h"
#include "tgwin/view/parts.h"
#include "tgwin/view/view_items.h"
#include "tgwin/windowing/shadow_window.h"
#include "tgwin/windowing/window_impl.h"

// A real window whose whole content is the controls of an XML layout. Whatever happens to a control
// arrives at the window as WM_NOTIFY; see notifications.h. A handler may reload the layout, destroy
// the window or delete the view. For the window's thread only.
class CTgDialogViewImplEx : public CTgWindowImpl, public CTgViewImpl {
 public:
  // `layout_id` is an "xml" resource, which Create loads unless a layout has been loaded by then.
  explicit CTgDialogViewImplEx(UINT layout_id = 0);

  // A window that still exists stays, empty and on its own.
  ~CTgDialogViewImplEx() override;

  // Replace the controls. After a text that is no layout there are none; a missing resource
  // changes nothing. A window that exists keeps its styles, size and title.
  bool LoadLayout(UINT id);
  bool LoadLayoutXml(const std::string& text);

  // Makes the window, hidden, in place of an earlier one, and sends it WM_INITDIALOG. Null on
  // failure, or when the handler of that message has destroyed it.
  HWND Create(HWND owner);

  // Creates the window, runs it until EndDialog and destroys it. Answers the result that EndDialog
  // stored last; 0 when the window cannot be created. A null owner means the active window.
  int DoModal(HWND owner = nullptr);
  void EndDialog(int result);

  TgWindowPtr FindItem(int id) final { return content_->parts.FindChildById(id); }

 protected:
  // What no layout attribute sets.
  struct Options {
    bool border = true;
    bool shadow = true;          // Read by Create.
    bool glass = false;          // Read by Create.
    bool outline_drag = false;   // Only the window's outline moves while it is dragged.
    bool bring_to_front = true;  // Create sets it; cleared on WM_INITDIALOG, DoModal shows nothing.
    BYTE layered_alpha = kTgOpaque;
  };

  TgReply ProcessWindowMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

  // What Create gives the window. 0 stands for the styles of a plain, visible child window.
  virtual DWORD GetStyle() const { return content_->layer.style; }
  virtual DWORD GetExStyle() const { return content_->layer.extended_style; }

  virtual void ApplyGlassRegion();
  virtual void DrawBorder(HDC dc);

  // The finished picture, just before it reaches the screen.
  virtual void OnBeforeOutput(CTgBitmap&) {}
  virtual void RunModalLoop();

  void LayoutParts();
  void RedrawAll();

  Options& options() { return options_; }
  CShadowWnd& shadow() { return shadow_; }
  bool modal_ended() const { return modal_ended_; }

 private:
  // All that a message may still need after a notification, so it holds on to this meanwhile.
  struct Content {
    TgLayer layer;
    TgViewParts parts;
    TgViewMouse mouse{parts, layer};
    TgBackBuffer buffer;
  };

  void SetUpWindow();
  void TearDownWindow();
  TgReply ProcessFrameMessage(UINT message, WPARAM wparam, LPARAM lparam);
  TgReply ProcessContentMessage(UINT message, WPARAM wparam, LPARAM lparam);
  TgReply OnSize(WPARAM size_type);
  TgReply OnNotify(LPARAM record);
  void OnShow();
  void OnPaint();
  void OnCompositionChanged();
  void RefreshBuffer();
  bool PaintsWithAlpha() const;
  bool IsGlassInEffect() const;

  const UINT layout_id_;
  const std::shared_ptr<Content> content_ = std::make_shared<Content>();
  Options options_;
  CShadowWnd shadow_;
  TgOutlineDrag outline_drag_;
  bool layout_loaded_ = false;
  bool awaits_first_show_ = true;
  bool glass_active_ = false;
  bool modal_ended_ = false;
  int modal_result_ = 0;
};

// What a dialog derives from. It overrides ProcessWindowMessage, for WM_INITDIALOG and WM_NOTIFY
// above all, and passes the rest on.
class CTgDialogViewEx : public CTgDialogViewImplEx {
 public:
  using CTgDialogViewImplEx::CTgDialogViewImplEx;
};
