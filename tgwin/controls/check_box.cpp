/*
 * Draws check boxes and radio buttons, and changes their tick when the mouse button is released.
 * The shared base paints the box, then the text beside it, and asks the derived class where the
 * box lies and what a release does. A check box flips its own state bit, while a radio button
 * leaves the change to the window registry, which works on a whole group. Sizes are stored
 * unscaled and pass through ScaleLength on use.
 */
#include "tgwin/controls/check_box.h"

#include <vsstyle.h>

#include <algorithm>

#include "tgwin/graphics/geometry.h"
#include "tgwin/window/messages.h"

namespace {

// The theme numbers the states of both kinds alike, and in the order of a skin's frames.
int GetThemeState(DWORD state) {
  // The frame number is an offset from the normal state: a ticked box in frame 1 gives 5 + 1 = 6,
  // CBS_CHECKEDHOT.
  const int normal = state & kTgChecked ? CBS_CHECKEDNORMAL : CBS_UNCHECKEDNORMAL;
  return normal + TgFrameOfState(state);
}

// For drawing without a theme. Unlike theme states, of which one is chosen, these flags add up, so
// a box can be hot, pushed and checked at once.
UINT GetFrameControlFlags(DWORD state) {
  UINT flags = DFCS_TRANSPARENT;
  if (state & kTgDisabled) flags |= DFCS_INACTIVE;
  if (state & kTgHovered) flags |= DFCS_HOT;
  if (state & kTgPushed) flags |= DFCS_PUSHED;
  if (state & kTgChecked) flags |= DFCS_CHECKED;
  return flags;
}

constexpr CTgBoxButton::Kind kCheckBox = {
    .theme_part = BP_CHECKBOX,
    .frame_control = DFCS_BUTTONCHECK,
    .box_size = 13,
    .text_spacing = 4,
    .skin = "cmn_checkbox",
    .checked_skin = "cmn_checkbox_check",
};

constexpr CTgBoxButton::Kind kRadioBox = {
    .theme_part = BP_RADIOBUTTON,
    .frame_control = DFCS_BUTTONRADIO,
    .box_size = 12,
    .text_spacing = 2,
    .skin = "cmn_radio",
    .checked_skin = "cmn_radio_check",
};

}  // namespace

// The numbers and skin names are copied because attributes may change them; the rest is read
// through the reference.
CTgBoxButton::CTgBoxButton(const Kind& kind)
    : box_size_(kind.box_size),
      kind_(kind),
      text_spacing_(kind.text_spacing),
      skin_(kind.skin),
      checked_skin_(kind.checked_skin) {}

HRESULT CTgBoxButton::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"check", AsNumber(check_), kTgChanged},
      {"skin", AsText(skin_), kTgChanged},
      {"skin_check", AsText(checked_skin_), kTgChanged},
      {"text_spacing", AsLength(text_spacing_), kTgChanged},
  };
  return TgSetAttribute(CTgWindow::SetAttribute(name, value, loading), attributes, name, value);
}

TgReply CTgBoxButton::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  // A button release ends here and does not reach the base class.
  if (message != WM_LBUTTONUP) return CTgWindow::OnMessage(message, wparam, lparam);
  OnButtonUp(TgUnpackPoint(lparam));
  return 0;
}

void CTgBoxButton::OnPaint(HDC dc) {
  DrawBox(dc);
  // The vertical alignment is forced at each paint, so that the text stays level with the middle
  // of the control whatever the style asked for.
  set_text_format((GetStyle().text_mode & ~DT_BOTTOM) | DT_VCENTER);
  PaintText(dc, TgInset(GetRect(), {.left = GetTextIndent()}));
}

SIZE CTgBoxButton::OnMeasure(SIZE available, bool bounded) {
  const SIZE text = CTgWindow::OnMeasure(available, bounded);
  // The control must hold the taller of text and box. A check box with a "checkbox_sizeH" above 0
  // counts that height here.
  return {text.cx + GetTextIndent(), std::max<int>(text.cy, ScaleLength(GetBoxHeight()))};
}

void CTgBoxButton::DrawBox(HDC dc) {
  const TgTheme& themes = TgTheme::Instance();
  // Opened at the first paint and then kept. If there is no theme to open, the handle stays null,
  // the system's classic frame is drawn, and the next paint tries again.
  if (!theme_) theme_.reset(themes.OpenThemeData(L"BUTTON"));
  RECT box = GetBoxRect();
  if (theme_) {
    themes.DrawThemeBackground(theme_.get(), dc, kind_.theme_part, GetThemeState(state()), box);
  } else {
    DrawFrameControl(dc, &box, DFC_BUTTON, kind_.frame_control | GetFrameControlFlags(state()));
  }
}

CTgCheckBox::CTgCheckBox() : CTgBoxButton(kCheckBox) {}

HRESULT CTgCheckBox::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"checkbox_size", AsLength(box_size_), kTgChanged},
      {"checkbox_sizeH", AsLength(box_height_), kTgChanged},
      {"unique_id", AsNumber(unique_id_), kTgChanged},
  };
  return TgSetAttribute(CTgBoxButton::SetAttribute(name, value, loading), attributes, name, value);
}

RECT CTgCheckBox::GetBoxRect() const {
  const RECT& rect = GetRect();
  // Spans the full height of the control; "checkbox_sizeH" affects only the measured height.
  return {rect.left, rect.top, rect.left + ScaleLength(box_size_), rect.bottom};
}

void CTgCheckBox::OnButtonUp(POINT point) {
  // A release outside the control leaves the tick alone. When ticked, the bit is in both the set
  // and the clear mask, so the toggle relies on clearing to win.
  if (PtInRect(&GetRect(), point)) ModifyState(kTgChecked, state() & kTgChecked);
}

CTgRadioBox::CTgRadioBox() : CTgBoxButton(kRadioBox) {}

bool CTgRadioBox::Load(const TiXmlElement* element) {
  if (!CTgBoxButton::Load(element)) return false;
  // Joins only once the attributes are read, so the group's name is final. An empty name is joined
  // like any other.
  membership_.Join(group_);
  return true;
}

HRESULT CTgRadioBox::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const auto set_group = [this, loading](std::string_view group) {
    group_ = group;
    // While loading, the name is only stored, and Load joins afterwards. A later change has to
    // move the button at once.
    if (!loading) membership_.Join(group_);
  };
  const TgAttribute attributes[] = {
      {"group", set_group, kTgChanged},
      {"radiobox_size", AsLength(box_size_), kTgChanged},
  };
  return TgSetAttribute(CTgBoxButton::SetAttribute(name, value, loading), attributes, name, value);
}

RECT CTgRadioBox::GetBoxRect() const {
  const RECT& rect = GetRect();
  const int side = ScaleLength(box_size_);
  // Centred vertically: a side of 12 in a height of 20 leaves 4 above the box.
  return TgRectAt(rect.left, rect.top + (TgHeight(rect) - side) / 2, side, side);
}

void CTgRadioBox::OnButtonUp(POINT) { TgWindowRegistry::Instance().CheckInGroup(*this, group_); }
