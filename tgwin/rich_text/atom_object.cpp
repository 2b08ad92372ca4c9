#include "tgwin/rich_text/atom_object.h"

void CTgRichAtomObj::Attach(ITgRichtextContainerWnd* container, bool dpi_scaled) {
  container_ = container;
  dpi_scaled_ = dpi_scaled;
}

ITgRichtextObj* CTgRichAtomObj::HitTest(const Gdiplus::PointF& point) {
  return rect_.Contains(point) ? this : nullptr;
}

bool CTgRichAtomObj::IntersectsClip(HRGN clip) const {
  const RECT rect = rect_.Raised();
  return !clip || RectInRegion(clip, &rect);
}

std::unique_ptr<IRichTextGraphics> CTgRichAtomObj::CreateGraphics(HDC dc) const {
  return IRichTextGraphics::Create(dc, TgRichTextLook::Of(GetStyle(), GetState(), dpi_scaled_));
}

void CTgRichAtomObj::RepaintRect(const TgFloatRect& rect) {
  if (container_) container_->RepaintRect(rect);
}

void CTgRichAtomObj::RequestLayout() {
  if (container_) container_->RequestLayout();
}
