#pragma once

#include <span>
#include <string>

#include "tgwin/lists/list_impl.h"
#include "tgwin/lists/list_notices.h"
#include "tgwin/lists/nested_dialog.h"
#include "tgwin/lists/smooth_scroll.h"
#include "tgwin/windowing/message_window.h"

// A scrolling list of CTgListItem rows, which reports the mouse with a TgListNotice. The host
// window of its rows and of its bar is a message window of its own, through which it translates
// their redraw requests and passes on all else that they report. The bar is no child.
class CTgListWnd : public CTgListImpl<CTgNestedDialog>, public IProcessMsgBack {
 public:
  static constexpr char kTag[] = "listwnd";

  CTgListWnd();
  ~CTgListWnd() override;

  const char* GetClassName() const override { return kTag; }
  bool Load(const TiXmlElement* element) override;
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the rows keep the message window.
  void SetHostHwnd(HWND host) override { CTgWindow::SetHostHwnd(host); }
  int HitTestChildren(POINT point, bool flag) override { return HitTestBarAndItems(point, flag); }
  TgReply OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  LRESULT ProcessMsg(UINT message, WPARAM wparam, LPARAM lparam, BOOL& handled) override;

  // Skips whatever is no row.
  bool LoadChildren(const TiXmlElement* first) override;

  // Knows "listitem" even without a creator.
  std::unique_ptr<CTgWindow> CreateChild(std::string_view tag) override;

  // `order` lists the rows' present indexes. False, and no change, unless it names each row once.
  // The rows stay where they are until the next layout.
  virtual bool ReorderItems(std::span<const int> order);

  // False when there is no such row.
  virtual bool ScrollToItem(int index);

  // The height of all rows, the hidden ones included. The width is 0.
  virtual SIZE GetContentSize();

  // Writes the text and the time of day to the debugger.
  static void Trace(const std::wstring& text);

 protected:
  // Of the message window. While it runs, the list scrolls as m_tgTimerScroll says.
  static constexpr UINT_PTR kSmoothScrollTimer = 1;

  RECT GetViewport() const override { return GetLocalRect(); }
  int GetContentHeight() override { return GetContentSize().cy; }
  bool ItemsRunUnderBar() const override { return rows_run_under_bar_; }
  int GetWheelStep() const override { return wheel_step_; }

  void OnPaint(HDC dc) override;
  void OnPlace(const WINDOWPOS& placement) override;
  void OnChildMouse(TgMouseEvent event, CTgWindow& child, POINT point) override;
  void OnHoverSettled(CTgWindow* child, POINT point) override;

  HWND message_window() const { return message_window_.window(); }

  TgSmoothScroll m_tgTimerScroll;

 private:
  void CreateScrollBar();
  void AdoptThroughMessageWindow(CTgWindow& control) const;
  bool HasRow(int index) const { return index >= 0 && index < std::ssize(children_); }
  int FindRowIndex(int row_handle) const;
  void ForwardRedraw(int sender_handle, const RECT& rect);
  void StepSmoothScroll();
  void EndSmoothScroll();

  CTgMsgWnd message_window_;
  std::string bar_tag_ = CTgWindowScollBar::kTag;
  int wheel_step_ = 0;
  bool rows_run_under_bar_ = true;
};
