/*
 * Draws a GDI+ image, found by the address given in markup, over the whole control, and never
 * frees it.
 */
#include "tgwin/controls/memory_image.h"

#include "tgwin/graphics/geometry.h"
#include "tgwin/graphics/images.h"

HRESULT CTgMemoryImage::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {{"mempointer", AsParsed(image_, TgParseAddress), kTgStored}};
  return TgSetAttribute(CTgWindow::SetAttribute(name, value, loading), attributes, name, value);
}

void CTgMemoryImage::OnPaint(HDC dc) {
  // Any image that exists implies that GDI+ is already running, so it is not started here.
  if (!image_) return;
  Gdiplus::Graphics graphics{dc};
  TgDrawImage(graphics, *image_, GetRect(), TgRectOf(TgImageSize(*image_)));
}
