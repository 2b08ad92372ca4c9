#include "tgwin/extended/images.h"

#include <algorithm>
#include <utility>

#include "tgwin/skins/skin_table.h"

HRESULT CTgExpendImg::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"skin", AsText(skin_), kTgStored},
      {"margin_left", AsLength(margins_.left), kTgStored},
      {"margin_right", AsLength(margins_.right), kTgStored},
      {"margin_top", AsLength(margins_.top), kTgStored},
      {"margin_bottom", AsLength(margins_.bottom), kTgStored},
      // Accepted, without effect.
      {"skinalpha", [] {}, kTgStored},
      {"stretch", [] {}, kTgStored},
  };
  return TgSetAttribute(CTgWindow::SetAttribute(name, value, loading), attributes, name, value);
}

void CTgExpendImg::OnPaint(HDC dc) {
  CTgSkinBase* skin = TgSkinTable::Find(skin_);
  if (!skin || TgIsEmpty(GetRect())) return;
  const std::pair<std::string_view, int> margins[] = {
      {"margin_left", margins_.left},
      {"margin_right", margins_.right},
      {"margin_top", margins_.top},
      {"margin_bottom", margins_.bottom},
  };
  for (const auto& [name, margin] : margins) {
    skin->SetAttribute(name, std::to_string(margin), /*loading=*/false);
  }
  skin->DrawStretched(dc, GetRect(), kTgNormalFrame, IsDpiScaled(), kTgOpaque);
}

HRESULT CTgImageEx2::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"stretch", AsNumber(stretches_), kTgChanged},
      {"topdraw", AsLength(first_row_), kTgChanged},
  };
  return TgSetAttribute(CTgImageEx::SetAttribute(name, value, loading), attributes, name, value);
}

void CTgImageEx2::PaintSkin(HDC dc, CTgSkinBase& skin) {
  RECT source = GetSubImageRect(skin, sub_image_);
  source.top = std::min<LONG>(first_row_, source.bottom);
  RECT destination = GetRect();
  if (TgIsEmpty(source) || TgIsEmpty(destination)) return;
  if (!stretches_) {
    const int width = std::min(TgWidth(source), TgWidth(destination));
    const int height = std::min(TgHeight(source), TgHeight(destination));
    source = TgRectAt(source.left, source.top, width, height);
    destination = TgRectAt(destination.left, destination.top, width, height);
  }
  skin.DrawAlpha(dc, destination, source, TgToAlpha(alpha_));
}

SIZE CTgImageEx2::OnMeasure(SIZE available, bool bounded) {
  if (pos().has_size()) return pos().ResolveSize(available);
  return CTgImageEx::OnMeasure(available, bounded);
}
