#include "tgwin/skins/jpg_skin.h"

#include "tgwin/graphics/images.h"
#include "tgwin/graphics/sub_images.h"

HRESULT CTgJpgSkin::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  return layout_.SetBasicAttribute(CTgSkinBase::SetAttribute(name, value, loading), name, value);
}

bool CTgJpgSkin::PrepareImage() {
  if (!image_) image_ = TgJpgPool::Instance().GetImage(layout_.id);
  return image_ != nullptr;
}

SIZE CTgJpgSkin::GetSize() const {
  return image_ ? TgSubImageSize(TgImageSize(*image_), layout_.sub_image_width) : SIZE{};
}

void CTgJpgSkin::Draw(HDC dc, const RECT& rect, int state) {
  if (!image_) return;
  const SIZE size = TgImageSize(*image_);
  if (layout_.sub_image_width > 0) {
    return DrawPart(dc, TgRectAt(rect.left, rect.top, layout_.sub_image_width, size.cy),
                    TgSubImageAt(size, layout_.sub_image_width, state));
  }
  const TgMargins& margins = layout_.margins;
  if (TgIsEmpty(rect) || margins.left + margins.right > size.cx) return;

  // The picture is never stretched downwards.
  const int height = std::min<int>(TgHeight(rect), size.cy - layout_.top);
  Gdiplus::Graphics graphics{dc};
  const auto draw_column = [&](int x, int width, int source_x, int source_width) {
    TgDrawImage(graphics, *image_, TgRectAt(x, rect.top, width, height),
                TgRectAt(source_x, layout_.top, source_width, height));
  };
  const int sides = margins.left + margins.right;
  draw_column(rect.left, margins.left, layout_.left, margins.left);
  draw_column(rect.left + margins.left, TgWidth(rect) - sides, layout_.left + margins.left,
              std::min<int>(size.cx, TgWidth(rect)) - sides);
  draw_column(rect.right - margins.right, margins.right, size.cx - margins.right, margins.right);
}

void CTgJpgSkin::DrawPart(HDC dc, const RECT& destination, const RECT& source) {
  if (!image_) return;
  Gdiplus::Graphics graphics{dc};
  TgDrawImage(graphics, *image_, destination, source);
}

void CTgJpgSkin::DrawGray(HDC dc, const RECT& destination, const RECT& source) {
  if (!image_) return;
  Gdiplus::ImageAttributes attributes;
  TgSetGrayscale(attributes);
  Gdiplus::Graphics graphics{dc};
  TgDrawImage(graphics, *image_, destination, source, &attributes);
}
