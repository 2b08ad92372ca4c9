/*
 * Paints a skin over the control, stretched whole or cut to a pie, a rectangle or a parallelogram.
 * The clip type picks the drawing path, and one array of six numbers describes the shape for all
 * of them. Plain skins and parallelograms are drawn through the device context, the other shapes
 * through a GDI+ clip. The control can also belong to a named group, which it joins after loading
 * or when the name changes.
 */
#include "tgwin/controls/image.h"

#include <algorithm>

#include "tgwin/controls/skin_size.h"
#include "tgwin/graphics/images.h"
#include "tgwin/window/gdiplus_values.h"

bool CTgImageWnd::Load(const TiXmlElement* element) {
  if (!CTgWindow::Load(element)) return false;
  JoinGroup();
  return true;
}

HRESULT CTgImageWnd::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const auto set_group = [this, loading](std::string_view group) {
    group_ = group;
    // While loading, Load does the joining once the attributes are in.
    if (!loading) JoinGroup();
  };
  const TgAttribute attributes[] = {
      {"skin", AsText(skin_), kTgStored},
      {"ico", AsText(icon_skin_), kTgStored},
      {"ico_top", AsLength(icon_top_), kTgChanged},
      {"caption", AsText(caption_), kTgStored},
      {"caption_top", AsLength(caption_top_), kTgChanged},
      {"group", set_group, kTgChanged},
      {"mask", AsText(mask_skin_), kTgStored},
      {"sub", AsNumber(sub_image_), kTgChanged},
      {"cliptype", AsNumber(clip_type_), kTgChanged},
      {"clipparam", AsParsed(clip_parameters_, ParseClipParameters), kTgChanged},
      {"alpha", AsNumber(alpha_percent_), kTgChanged},
  };
  return TgSetAttribute(CTgWindow::SetAttribute(name, value, loading), attributes, name, value);
}

void CTgImageWnd::OnPaint(HDC dc) {
  CTgSkinBase* skin = TgSkinTable::Find(skin_);
  if (!skin) return;
  // Negative types count as no clip, and a type above the last known one draws nothing.
  if (clip_type_ <= kNoClip) {
    skin->DrawStretched(dc, GetRect(), sub_image_, IsDpiScaled(), kTgOpaque);
  } else if (clip_type_ == kPie || clip_type_ == kRectangle) {
    DrawClipped(dc, *skin);
  } else if (clip_type_ == kParallelogram) {
    DrawParallelogram(dc, *skin);
  }
}

SIZE CTgImageWnd::OnMeasure(SIZE available, bool bounded) {
  return TgSizeOr(ScaleSize(TgGetSkinSize(skin_)), CTgWindow::OnMeasure(available, bounded));
}

// Reads up to six numbers separated by commas and ignores the rest. A run of commas counts as one
// separator: "10,,30" puts 30 in the second place, not the third.
CTgImageWnd::ClipParameters CTgImageWnd::ParseClipParameters(std::string_view text) {
  ClipParameters parameters{};
  for (int& parameter : parameters) {
    // At the end of the text, the search returns npos; the minimum turns that into the remaining
    // length, which remove_prefix must not exceed.
    text.remove_prefix(std::min(text.find_first_not_of(','), text.size()));
    parameter = TgClampLength(TgParseLenientInt(text));
    text.remove_prefix(std::min(text.find(','), text.size()));
  }
  return parameters;
}

void CTgImageWnd::JoinGroup() {
  // Unlike a radio button, an image without a group name belongs to no group, so clearing the name
  // has to leave the old one.
  if (group_.empty()) return membership_.Leave();
  membership_.Join(group_);
}

void CTgImageWnd::DrawParallelogram(HDC dc, CTgSkinBase& skin) const {
  const RECT& rect = GetRect();
  // Moves a corner from the control's coordinates to those of the device context: x 5 in a control
  // at 100 becomes 105.
  const auto corner = [&rect](int x, int y) { return POINT{rect.left + x, rect.top + y}; };
  const auto [x1, y1, x2, y2, x3, y3] = clip_parameters_;
  skin.DrawParallelogram(dc, {corner(x1, y1), corner(x2, y2), corner(x3, y3)},
                         TgRectOf(TgSizeOf(rect)));
}

void CTgImageWnd::DrawClipped(HDC dc, CTgSkinBase& skin) const {
  StartGdiplus();
  const RECT& rect = GetRect();
  const auto [x, y, width, height, start, sweep] = clip_parameters_;
  // The last two values are a width and a height, not the far corner.
  const Gdiplus::Rect box{rect.left + x, rect.top + y, width, height};
  Gdiplus::GraphicsPath path;
  if (clip_type_ == kPie) {
    // GDI+ counts angles clockwise from the x axis, so start 0 and sweep 90 give the lower right
    // quarter.
    path.AddPie(box, static_cast<float>(start), static_cast<float>(sweep));
  } else {
    path.AddRectangle(box);
  }
  path.CloseFigure();

  Gdiplus::ImageAttributes attributes;
  if (alpha_percent_ >= 0) TgSetOpacity(attributes, TgToOpacity(alpha_percent_));
  Gdiplus::Graphics graphics{dc};
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  graphics.SetClip(&path);
  // The skin is placed by the control's rectangle, not by the box: moving the box uncovers another
  // part of the image.
  skin.DrawImageF(graphics, rect, TgRectOf(TgSizeOf(rect)), &attributes);
}
