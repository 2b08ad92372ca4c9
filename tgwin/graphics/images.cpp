#include "tgwin/graphics/images.h"

#include "tgwin/graphics/geometry.h"

SIZE TgImageSize(Gdiplus::Image& image) {
  return {static_cast<LONG>(image.GetWidth()), static_cast<LONG>(image.GetHeight())};
}

void TgDrawImage(Gdiplus::Graphics& graphics, Gdiplus::Image& image, const RECT& destination,
                 const RECT& source, const Gdiplus::ImageAttributes* attributes) {
  if (TgIsEmpty(destination) || TgIsEmpty(source)) return;
  const Gdiplus::Rect target(destination.left, destination.top, TgWidth(destination),
                             TgHeight(destination));
  graphics.DrawImage(&image, target, static_cast<INT>(source.left), static_cast<INT>(source.top),
                     TgWidth(source), TgHeight(source), Gdiplus::UnitPixel, attributes);
}

std::unique_ptr<Gdiplus::Bitmap> TgCutImage(Gdiplus::Image& image, const RECT& part) {
  auto cut = std::make_unique<Gdiplus::Bitmap>(TgWidth(part), TgHeight(part), PixelFormat32bppARGB);
  Gdiplus::Graphics graphics{cut.get()};
  graphics.SetInterpolationMode(Gdiplus::InterpolationModeBilinear);
  TgDrawImage(graphics, image, TgRectOf(TgSizeOf(part)), part);
  return cut;
}

void TgKeepEdgesSolid(Gdiplus::ImageAttributes& attributes) {
  attributes.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
}

void TgSetOpacity(Gdiplus::ImageAttributes& attributes, float opacity) {
  const Gdiplus::ColorMatrix matrix = {
      {{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, opacity, 0}, {0, 0, 0, 0, 1}}};
  attributes.SetColorMatrix(&matrix);
}

void TgSetGrayscale(Gdiplus::ImageAttributes& attributes) {
  constexpr float kRed = kTgRedBrightness / 100.0f;
  constexpr float kGreen = kTgGreenBrightness / 100.0f;
  constexpr float kBlue = kTgBlueBrightness / 100.0f;
  const Gdiplus::ColorMatrix matrix = {{{kRed, kRed, kRed, 0, 0},
                                        {kGreen, kGreen, kGreen, 0, 0},
                                        {kBlue, kBlue, kBlue, 0, 0},
                                        {0, 0, 0, 1, 0},
                                        {0, 0, 0, 0, 1}}};
  attributes.SetColorMatrix(&matrix);
}
