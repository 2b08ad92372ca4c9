/*
 * Paints an image file, whole or cut to one of the sub-images that lie side by side in it. Each
 * paint loads the file, lets the derived class adjust the drawing attributes, picks the source
 * rectangle and draws it into the control. The translucent variant only plugs its opacity into
 * that sequence.
 */
#include "tgwin/controls/file_image.h"

#include "tgwin/graphics/images.h"
#include "tgwin/graphics/sub_images.h"
#include "tgwin/window/gdiplus_values.h"

HRESULT CTgStorageImage::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"filepath", AsText(path_), kTgStored},
      {"subwidth", AsLenientNumber(sub_image_width_), kTgStored},
      {"sub", AsNumber(sub_image_), kTgStored},
  };
  return TgSetAttribute(CTgWindow::SetAttribute(name, value, loading), attributes, name, value);
}

void CTgStorageImage::OnPaint(HDC dc) {
  if (path_.empty()) return;
  // GDI+ must be running before the first of its objects is constructed.
  StartGdiplus();
  Gdiplus::Image image{path_.c_str()};
  // A file that is missing or cannot be decoded leaves the control unpainted.
  if (image.GetLastStatus() != Gdiplus::Ok) return;

  Gdiplus::ImageAttributes attributes;
  ChooseImageAttributes(attributes);
  Gdiplus::Graphics graphics{dc};
  TgDrawImage(graphics, image, GetRect(), ChooseSource(TgImageSize(image)), &attributes);
}

RECT CTgStorageImage::ChooseSource(SIZE image) const {
  const int count = TgCountSubImages(image.cx, sub_image_width_);
  // With a single sub-image, "sub" is ignored and the whole picture is the source.
  if (count == 1) return TgRectOf(image);
  return TgSubImageAt(image, sub_image_width_, TgWrapSubImage(sub_image_, count));
}

HRESULT CTgStorageImageEx::SetAttribute(std::string_view name, std::string_view value,
                                        bool loading) {
  const TgAttribute attributes[] = {{"alpha", AsNumber(alpha_percent_), kTgChanged}};
  return TgSetAttribute(CTgStorageImage::SetAttribute(name, value, loading), attributes, name,
                        value);
}

// Called by the base's OnPaint before it draws.
void CTgStorageImageEx::ChooseImageAttributes(Gdiplus::ImageAttributes& attributes) const {
  TgSetOpacity(attributes, TgToOpacity(alpha_percent_));
}
