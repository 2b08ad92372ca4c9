#include "tgwin/controls/skin_button.h"

#include "tgwin/controls/skin_size.h"
#include "tgwin/window/text_dc_state.h"
#include "tgwin/window/text_drawing.h"

HRESULT CTgSkinBtnWnd::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {{"skin", AsText(skin_), kTgStored}};
  return TgSetAttribute(CTgWindow::SetAttribute(name, value, loading), attributes, name, value);
}

void CTgSkinBtnWnd::OnPaint(HDC dc) {
  const TgTextDcState text_state{*this, dc};
  DrawSkin(dc, GetSkinName(), GetRect(), TgFrameOfState(state()));
  if (text().empty()) return;

  // The style's finer settings for GDI+ do not apply to this control.
  const TgTextLook styled = TgTextLook::Of(GetStyle(), GetTextFormat());
  const TgTextLook look{styled.format, styled.shadow_color, styled.gdiplus};
  const RECT rect = TgCorrectForYaHei(dc, text_state.text_rect(), look.format, IsDpiScaled(),
                                      /*keep_line_whole=*/true);
  TgDrawText(dc, text(), rect, look);
}

SIZE CTgSkinBtnWnd::OnMeasure(SIZE available, bool bounded) {
  return ScaleSize(
      TgSizeOr(TgGetSkinSize(GetSkinName()), CTgWindow::OnMeasure(available, bounded)));
}

HRESULT CTgImgbtnsized::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"skin", AsText(skin_), kTgStored},
      {"skinmid", AsText(middle_skin_), kTgStored},
      {"left", AsLength(middle_inset_), kTgStored},
  };
  return TgSetAttribute(CTgWindow::SetAttribute(name, value, loading), attributes, name, value);
}

void CTgImgbtnsized::OnPaint(HDC dc) {
  const TgStateFrame frame = TgFrameOfState(state() & ~kTgDisabled);
  if (CTgSkinBase* skin = TgSkinTable::Find(skin_)) skin->Draw(dc, GetRect(), frame);
  if (CTgSkinBase* middle = TgSkinTable::Find(middle_skin_)) {
    middle->Draw(dc, TgInset(GetRect(), {.left = middle_inset_, .right = middle_inset_}), frame);
  }
}

SIZE CTgImgbtnsized::OnMeasure(SIZE available, bool bounded) {
  return TgSizeOr(TgGetSkinSize(skin_), CTgWindow::OnMeasure(available, bounded));
}
