#include "tgwin/pools/image_pools.h"

#include "common/files.h"
#include "common/paths.h"
#include "common/win/module_static.h"
#include "tgwin/dpi/dpi.h"
#include "tgwin/resources/res_manager.h"

namespace {

std::unique_ptr<Gdiplus::Bitmap> DecodeResource(UINT id, const wchar_t* type) {
  std::string bytes;
  TgResManager::Instance().LoadData(id, type, bytes, /*allow_provider=*/true);
  return DecodeImage(bytes);
}

std::unique_ptr<Gdiplus::Bitmap> DecodeFileBesideModule(const std::wstring& name) {
  if (name.empty()) return nullptr;
  return DecodeImage(ReadWholeFile(GetModuleFolder(GetThisModule()) + name).value_or(""));
}

std::unique_ptr<Gdiplus::Bitmap> MakeFailedImage() {
  StartGdiplus();
  return std::make_unique<Gdiplus::Bitmap>(0, 0, PixelFormat32bppARGB);
}

}  // namespace

TgSharedImage TgImagePool::GetImage(UINT id) {
  TgSharedImage& image = images_[id];
  if (!image) image = DecodeResource(id, type_);
  if (!image) image = MakeFailedImage();
  return image;
}

TgJpgPool::TgJpgPool() : TgImagePool(kTgJpgType) {}

TgJpgPool& TgJpgPool::Instance() {
  static ModuleStatic<TgJpgPool> pool;
  return *pool;
}

TgPngPool::TgPngPool() : TgImagePool(kTgPngType) { StartGdiplus(); }

TgPngPool& TgPngPool::Instance() {
  static ModuleStatic<TgPngPool> pool;
  return *pool;
}

TgSharedImage TgPngPool::GetDpiImage(UINT id, double& rate) {
  auto found = scaled_images_.find(id);
  if (found == scaled_images_.end()) {
    std::string bytes;
    ScaledImage copy;
    if (TgDpi::Instance().LoadScaledImage(id, bytes, copy.rate)) copy.image = DecodeImage(bytes);
    if (!copy.image) return nullptr;
    found = scaled_images_.emplace(id, std::move(copy)).first;
  }
  rate = found->second.rate;
  return found->second.image;
}

void TgPngPool::Clear() {
  TgImagePool::Clear();
  scaled_images_.clear();
}

TgBmpPool& TgBmpPool::Instance() {
  static ModuleStatic<TgBmpPool> pool;
  return *pool;
}

TgSharedBitmap TgBmpPool::GetBitmap(UINT id) {
  if (const auto found = bitmaps_.find(id); found != bitmaps_.end()) return found->second;
  UniqueBitmap bitmap;
  if (!TgResManager::Instance().LoadBitmap(id, bitmap)) return nullptr;
  return bitmaps_[id] = TgSharedBitmap{bitmap.release(), DeleteObject};
}

TgSkinPool& TgSkinPool::Instance() {
  static ModuleStatic<TgSkinPool> pool;
  return *pool;
}

bool TgSkinPool::GetBitmap(UINT id, const std::wstring& file_name, CTgBitmap& bitmap,
                           const wchar_t* type) {
  auto found = bitmaps_.find(id);
  if (found == bitmaps_.end()) {
    auto image = DecodeFileBesideModule(file_name);
    if (!image) image = DecodeResource(id, type);
    CTgBitmap decoded;
    if (!image || !decoded.FromImage(*image)) return static_cast<bool>(bitmap);
    found = bitmaps_.emplace(id, std::move(decoded)).first;
  }
  const CTgBitmap& pooled = found->second;
  if (!bitmap.CreateDib(pooled.width(), pooled.height())) return false;
  bitmap.BlendFrom(pooled, pooled.size(), pooled.size());
  return true;
}
