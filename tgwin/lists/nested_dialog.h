#pragma once

#include "tgwin/containers/routing_dialog.h"

// What a list and its rows have in common: the rectangles of their children count from their own
// top-left corner, so they translate the mouse and the drag messages on the way down.
class CTgNestedDialog : public CTgRoutingDialog {
 public:
  // At (0, 0), and without a border.
  void DrawBackground(HDC dc) override;
  TgReply OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

 protected:
  POINT ToChildren(POINT point) const override;
  void SetOwnCursor() override;

  // The own rectangle in the children's coordinates.
  RECT GetLocalRect() const;

 private:
  TgDragTarget drag_target_;
};
