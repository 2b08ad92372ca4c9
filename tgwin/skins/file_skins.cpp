#include "tgwin/skins/file_skins.h"

#include "common/paths.h"
#include "common/text.h"
#include "tgwin/graphics/sub_images.h"
#include "tgwin/pools/image_pools.h"
#include "tgwin/resources/res_manager.h"

HRESULT CTgNormalSkin::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"file", AsText(file_name_), kTgStored},
      {"alpha", [&] { alpha_ = TgToAlpha(TgParseInt(value)); }, kTgStored},
      {"extern_alpha_key", AsText(alpha_key_), kTgStored},
  };
  const HRESULT base_answer = CTgSkinBase::SetAttribute(name, value, loading);
  return TgSetAttribute(layout_.SetAttribute(base_answer, name, value), attributes, name, value);
}

void CTgNormalSkin::Draw(HDC dc, const RECT& rect, int state) {
  layout_.Paint(dc, rect, bitmap_.size(), state, TgPictureLayout::Height::kOfTheRectangle,
                MakePainter(dc));
}

void CTgNormalSkin::DrawAlpha(HDC dc, const RECT& destination, const RECT& source, BYTE alpha) {
  bitmap_.AlphaBlendTo(dc, destination, source, alpha);
}

void CTgNormalSkin::DrawPart(HDC dc, const RECT& destination, const RECT& source) {
  DrawAlpha(dc, destination, source, alpha_);
}

void CTgNormalSkin::DrawTiled(HDC dc, const RECT& rect) {
  TgPaintTiles(dc, rect, bitmap_.size(), MakePainter(dc));
}

void CTgNormalSkin::DrawGray(HDC dc, const RECT& destination, const RECT& source) {
  if (!gray_ && gray_.CreateDib(bitmap_.width(), bitmap_.height())) {
    bitmap_.DrawTo(gray_.dc());
    gray_.MakeGray();
  }
  gray_.AlphaBlendTo(dc, destination, source, alpha_);
}

SIZE CTgNormalSkin::GetSize() const {
  return bitmap_ ? TgSubImageSize(bitmap_.size(), layout_.sub_image_width) : SIZE{};
}

bool CTgNormalSkin::LoadPicture(const wchar_t* type) {
  return !bitmap_ && TgSkinPool::Instance().GetBitmap(
                         layout_.id, MultiByteToWide(file_name_, CP_ACP), bitmap_, type);
}

void CTgNormalSkin::ReadExternalAlpha() {
  if (alpha_key_.empty()) return;
  const std::wstring path = GetModuleFolder(GetThisModule()) + L"data\\skin\\skincfg.ini";
  alpha_ = TgToAlpha(static_cast<int>(
      GetPrivateProfileIntW(L"alpha", Utf8ToWide(alpha_key_).c_str(), kTgOpaque, path.c_str())));
}

TgPiecePainter CTgNormalSkin::MakePainter(HDC dc) {
  return [this, dc](const RECT& to, const RECT& from) { DrawPart(dc, to, from); };
}

bool CTgNormalPngSkin::PrepareImage() {
  if (LoadPicture(kTgPngType)) ReadExternalAlpha();
  return true;
}

bool CTgNormalJPGSkin::PrepareImage() {
  LoadPicture(kTgJpgType);
  return true;
}
