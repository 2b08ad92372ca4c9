#pragma once

#include "tgwin/containers/dialog.h"
#include "tgwin/lists/list_impl.h"

// Stacks and scrolls any controls. They stay in the dialog's own coordinates and get the mouse from
// the host. The markup gives the content's height. The bar is the last child.
class CTGScrollDlg : public CTgListImpl<CTgDialog> {
 public:
  static constexpr char kTag[] = "scrolldlg";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;
  int HitTest(POINT point, bool flag) override;
  TgReply OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

  // A reload keeps the bar, and so the position.
  bool LoadChildren(const TiXmlElement* first) override;
  bool RemoveChild(const CTgWindow* child, bool destroy) override;

  virtual int HitTestChildren(POINT point, bool flag) { return HitTestBarAndItems(point, flag); }

 protected:
  RECT GetViewport() const override { return GetRect(); }
  int GetContentHeight() override { return content_height_; }
  void OnPaint(HDC dc) override;
  void OnDestroy() override;

 private:
  void CreateScrollBar();

  int content_height_ = 0;
};
