#include "tgwin/extended/shadow_label.h"

#include "tgwin/rich_text/shadow_text.h"
#include "tgwin/window/text_dc_state.h"

namespace {

// What a control that is sized by its text grows by, in both directions.
constexpr int kRoomForGlow = 4;

}  // namespace

HRESULT CTGShadowText::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"hovershadow", AsNumber(glows_on_hover_), kTgStored},
      // Accepted, without effect.
      {"normalshadow", [] {}, kTgStored},
      {"crshaow", [] {}, kTgStored},
      {"crshadowalpha", [] {}, kTgStored},
  };
  return TgSetAttribute(CTgWindow::SetAttribute(name, value, loading), attributes, name, value);
}

bool CTGShadowText::NeedRedrawOnStateChange() const {
  return glows_on_hover_ || CTgWindow::NeedRedrawOnStateChange();
}

void CTGShadowText::OnPaint(HDC dc) {
  if (text().empty()) return;
  if (!glows_on_hover_ || !HasState(kTgHovered)) return CTgWindow::OnPaint(dc);
  const TgTextDcState text_state{*this, dc};
  const UINT centring = pos().has_size() ? 0 : DT_CENTER | DT_VCENTER;
  TgDrawShadowText(dc, text(), GetRect(), GetTextFormat() | centring,
                   GetStyle().text_rendering_hint);
}

SIZE CTGShadowText::OnMeasure(SIZE available, bool bounded) {
  const SIZE size = CTgWindow::OnMeasure(available, bounded);
  return pos().has_size() ? size : SIZE{size.cx + kRoomForGlow, size.cy + kRoomForGlow};
}
