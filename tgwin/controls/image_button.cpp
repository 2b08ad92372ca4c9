/*
 * Paints a button in layers and, in a group, lets a click hold it down. Skin, icon, mask and
 * caption are drawn in that order, so the caption stays readable above the mask. The group's state
 * is asked from the window registry at each paint, because one member's look depends on whether
 * another is down.
 */
#include "tgwin/controls/image_button.h"

#include "tgwin/controls/skin_size.h"
#include "tgwin/pools/font_pool.h"
#include "tgwin/window/text_dc_state.h"

TgReply CTgImageBtnWnd::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != WM_LBUTTONUP) return CTgImageWnd::OnMessage(message, wparam, lparam);
  if (!group_.empty()) ToggleInGroup();
  return 0;
}

void CTgImageBtnWnd::OnPaint(HDC dc) {
  const TgTextDcState text_state{*this, dc};
  DrawSkin(dc, skin_, GetRect(), ChooseFrame());
  DrawIconSkin(dc);
  if (!HasState(kTgChecked | kTgHovered)) DrawSkin(dc, mask_skin_, GetRect(), kTgNormalFrame);
  if (!caption_.empty()) DrawCaption(dc);
}

void CTgImageBtnWnd::ToggleInGroup() {
  // A click on the member that is down releases it, which leaves the group with none down.
  if (HasState(kTgChecked)) {
    ModifyState(0, kTgChecked);
  } else {
    TgWindowRegistry::Instance().CheckInGroup(*this, group_);
  }
}

// With no member down, each shows its own state. Once one is down, it gets the pushed frame, and
// the others are drawn without their disabled look.
TgStateFrame CTgImageBtnWnd::ChooseFrame() const {
  if (group_.empty() || !TgWindowRegistry::Instance().IsGroupChecked(group_)) {
    return TgFrameOfState(state());
  }
  return HasState(kTgChecked) ? kTgPushedFrame : TgFrameOfState(state() & ~kTgDisabled);
}

void CTgImageBtnWnd::DrawIconSkin(HDC dc) const {
  const RECT& rect = GetRect();
  const SIZE size = TgGetSkinSize(icon_skin_);
  const int left = rect.left + (TgWidth(rect) - size.cx) / 2;
  // A top of 0 or less means centred.
  const int top = rect.top + (icon_top_ > 0 ? icon_top_ : (TgHeight(rect) - size.cy) / 2);
  DrawSkin(dc, icon_skin_, TgRectAt(left, top, size.cx, size.cy), kTgNormalFrame);
}

void CTgImageBtnWnd::DrawCaption(HDC dc) const {
  const int length = static_cast<int>(caption_.size());
  SIZE extent{};
  // Measures with the font now selected, so OnPaint's text state must still be in force.
  GetTextExtentPoint32W(dc, caption_.c_str(), length, &extent);

  RECT rect = GetRect();
  rect.top += caption_top_;
  rect.bottom = rect.top + extent.cy;
  if (const int missing = extent.cx - TgWidth(rect); missing > 0) {
    // Rounds up so that the text fits: 21 missing pixels add 11 on each side, where 10 would leave
    // one short.
    InflateRect(&rect, (missing + 1) / 2, 0);
  }
  TgFontPool::Instance().DrawCenteredText(dc, caption_.c_str(), length, rect);
}
