#include "tgwin/controls/skin_image.h"

#include "tgwin/controls/skin_size.h"
#include "tgwin/window/gdiplus_values.h"

void CTgSkinnedWnd::OnPaint(HDC dc) {
  if (CTgSkinBase* skin = TgSkinTable::Find(skin_)) PaintSkin(dc, *skin);
}

SIZE CTgSkinnedWnd::OnMeasure(SIZE available, bool bounded) {
  return TgSizeOr(TgGetSkinSize(skin_), CTgWindow::OnMeasure(available, bounded));
}

RECT CTgSkinnedWnd::GetSubImageRect(const CTgSkinBase& skin, int index) {
  const SIZE size = skin.GetSize();
  return TgRectAt(TgClampLength(int64_t{size.cx} * index), 0, size.cx, size.cy);
}

HRESULT CTgImageBg::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"skin", AsText(skin_), kTgStored},
      {"fill", AsNumber(fills_), kTgChanged},
      {"cx", AsLength(size_.cx), kTgChanged},
      {"cy", AsLength(size_.cy), kTgChanged},
  };
  return TgSetAttribute(CTgWindow::SetAttribute(name, value, loading), attributes, name, value);
}

void CTgImageBg::PaintSkin(HDC dc, CTgSkinBase& skin) {
  if (fills_) skin.DrawTiled(dc, GetRect());
}

HRESULT CTgImageScroll::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"skin", AsText(skin_), kTgStored},
      {"hscroll", AsNumber(scrolls_horizontally_), kTgChanged},
      {"vscroll", AsNumber(scrolls_vertically_), kTgChanged},
      {"cx", AsLength(size_.cx), kTgChanged},
      {"cy", AsLength(size_.cy), kTgChanged},
      {"hpos", AsLength(offset_from_left_), kTgChanged},
      {"vpos", AsLength(offset_from_bottom_), kTgChanged},
  };
  return TgSetAttribute(CTgWindow::SetAttribute(name, value, loading), attributes, name, value);
}

void CTgImageScroll::PaintSkin(HDC dc, CTgSkinBase& skin) {
  RECT source = TgRectOf(TgSizeOf(GetRect()));
  if (scrolls_horizontally_) {
    OffsetRect(&source, offset_from_left_, 0);
  } else if (scrolls_vertically_) {
    OffsetRect(&source, 0, skin.GetSize().cy - offset_from_bottom_ - source.bottom);
  } else {
    return;
  }
  skin.DrawPart(dc, GetRect(), source);
}

HRESULT CTgImageEx::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"alpha", AsNumber(alpha_), kTgChanged},
      {"sub", AsNumber(sub_image_), kTgChanged},
      {"skin", AsText(skin_), kTgChanged},
  };
  return TgSetAttribute(CTgWindow::SetAttribute(name, value, loading), attributes, name, value);
}

void CTgImageEx::PaintSkin(HDC dc, CTgSkinBase& skin) {
  skin.DrawAlpha(dc, GetRect(), GetSubImageRect(skin, sub_image_), TgToAlpha(alpha_));
}

HRESULT CTgImageRotale::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"angle", AsNumber(degrees_), kTgChanged},
      {"sub", AsNumber(sub_image_), kTgChanged},
      {"skin", AsText(skin_), kTgChanged},
  };
  return TgSetAttribute(CTgWindow::SetAttribute(name, value, loading), attributes, name, value);
}

void CTgImageRotale::PaintSkin(HDC dc, CTgSkinBase& skin) {
  const RECT source = GetSubImageRect(skin, sub_image_);
  if (degrees_ == 0) return skin.DrawPart(dc, GetRect(), source);
  TgDrawSkinRotated(GetRect(), skin, dc, source, static_cast<float>(degrees_));
}

HRESULT CTgImgGray::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"skin", AsText(skin_), kTgStored},
      {"gray", AsNumber(gray_), kTgStored},
  };
  return TgSetAttribute(CTgWindow::SetAttribute(name, value, loading), attributes, name, value);
}

void CTgImgGray::PaintSkin(HDC dc, CTgSkinBase& skin) {
  const RECT source = TgRectOf(skin.GetSize());
  if (gray_) return skin.DrawGray(dc, GetRect(), source);
  skin.DrawPart(dc, GetRect(), source);
}
