#pragma once

#include "tgwin/containers/dialog.h"

// A "dlgbtn" whose style's skin has a frame for each state, and then is its whole background.
class CTgDlgBtnEx2 : public CTgDialogButton {
 public:
  static constexpr char kTag[] = "dlgbtnEx2";

  const char* GetClassName() const override { return kTag; }

  void DrawBackground(HDC dc) override {
    const std::string& skin = GetStyle().skin;
    if (skin.empty()) return CTgDialogButton::DrawBackground(dc);
    DrawSkin(dc, skin, GetRect(), TgFrameOfState(state()));
  }
};
