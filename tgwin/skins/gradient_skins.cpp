#include "tgwin/skins/gradient_skins.h"

#include "common/win/gdi.h"
#include "tgwin/core/state.h"
#include "tgwin/skins/skin_values.h"

HRESULT CTgSkinButton::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"bg", AsColor(background_), kTgStored},
      {"border", AsColor(border_), kTgStored},
      {"bgup", AsColor(normal_.top), kTgStored},
      {"bguphover", AsColor(hovered_.top), kTgStored},
      {"bguppush", AsColor(pushed_.top), kTgStored},
      {"bgdown", AsColor(normal_.bottom), kTgStored},
      {"bgdownhover", AsColor(hovered_.bottom), kTgStored},
      {"bgdownpush", AsColor(pushed_.bottom), kTgStored},
      {"useborder", AsNumber(has_border_), kTgStored},
  };
  return TgSetAttribute(CTgSkinBase::SetAttribute(name, value, loading), attributes, name, value);
}

void CTgSkinButton::Draw(HDC dc, const RECT& rect, int state) {
  if (TgIsEmpty(rect)) return;
  TgFillSolid(dc, rect, background_);
  if (!(state & kTgDisabled)) {
    constexpr TgMargins kBorderGap{2, 2, 2, 2};
    const Face& face = (state & kTgPushed) ? pushed_ : (state & kTgHovered) ? hovered_ : normal_;
    TgFillGradient(dc, has_border_ ? TgInset(rect, kBorderGap) : rect, face.top, face.bottom,
                   TgGradientDirection::kTopToBottom);
  }
  if (has_border_) FrameRect(dc, &rect, UniqueBrush{CreateSolidBrush(border_)}.get());
}

HRESULT CTgSkinGradation::SetAttribute(std::string_view name, std::string_view value,
                                       bool loading) {
  static constexpr TgWord<TgGradientDirection> kDirections[] = {
      {"horz", TgGradientDirection::kLeftToRight},
      {"vert", TgGradientDirection::kTopToBottom},
  };
  const TgAttribute attributes[] = {
      {"from", AsColor(from_), kTgStored},
      {"to", AsColor(to_), kTgStored},
      {"size", AsImageLength(length_), kTgStored},
      {"direction", AsOneOf(direction_, kDirections), kTgStored},
  };
  return TgSetAttribute(CTgSkinBase::SetAttribute(name, value, loading), attributes, name, value);
}

void CTgSkinGradation::Draw(HDC dc, const RECT& rect, int) {
  if (TgIsEmpty(rect)) return;
  TgFillSolid(dc, rect, to_);
  RECT band = rect;
  if (length_ > 0 && direction_ == TgGradientDirection::kTopToBottom) {
    band.bottom = band.top + length_;
  } else if (length_ > 0) {
    band.right = band.left + length_;
  }
  const ScopedDcState state{dc};
  IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
  TgFillGradient(dc, band, from_, to_, direction_);
}
