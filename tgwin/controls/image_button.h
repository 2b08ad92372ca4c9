#pragma once

#include "tgwin/controls/image.h"

// A button drawn from a skin's state frames, with an icon and a caption. In a group it stays down
// when clicked, until it or another member is clicked.
class CTgImageBtnWnd : public CTgImageWnd {
 public:
  static constexpr char kTag[] = "imgbtn";

  const char* GetClassName() const override { return kTag; }
  bool NeedRedrawOnStateChange() const override { return true; }
  TgReply OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

 protected:
  void OnPaint(HDC dc) override;

 private:
  void ToggleInGroup();
  TgStateFrame ChooseFrame() const;
  void DrawIconSkin(HDC dc) const;
  void DrawCaption(HDC dc) const;
};
