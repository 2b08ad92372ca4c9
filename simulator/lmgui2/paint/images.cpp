#include "simulator/lmgui2/paint/images.h"

#include "common/win/gdi_plus.h"
#include "simulator/lmgui2/paint/pixels.h"

namespace sim {
namespace {

constexpr int kLongestSide = 4096;

// With more than these, the images that are not on show are dropped.
constexpr size_t kMostKept = 512;

std::shared_ptr<const Image> Decode(const std::string& bytes) {
  const std::unique_ptr<Gdiplus::Bitmap> bitmap = DecodeImage(bytes);
  if (!bitmap) return nullptr;
  const UINT width = bitmap->GetWidth();
  const UINT height = bitmap->GetHeight();
  if (width == 0 || height == 0 || width > kLongestSide || height > kLongestSide) return nullptr;

  auto image = std::make_shared<Image>();
  image->width = static_cast<int>(width);
  image->height = static_cast<int>(height);
  image->pixels.resize(size_t{width} * height);
  Gdiplus::BitmapData data{width,
                           height,
                           static_cast<INT>(width * sizeof(uint32_t)),
                           PixelFormat32bppARGB,
                           image->pixels.data(),
                           0};
  const Gdiplus::Rect all{0, 0, image->width, image->height};
  if (bitmap->LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                       PixelFormat32bppARGB, &data) != Gdiplus::Ok) {
    return nullptr;
  }
  bitmap->UnlockBits(&data);
  for (uint32_t& pixel : image->pixels) pixel = Premultiply(pixel);
  return image;
}

}  // namespace

std::shared_ptr<const Image> Images::Get(const std::wstring& url) {
  if (url.empty()) return nullptr;
  if (const auto found = by_url_.find(url); found != by_url_.end()) return found->second;
  if (by_url_.size() >= kMostKept) {
    std::erase_if(by_url_, [](const auto& entry) { return entry.second.use_count() <= 1; });
  }
  return by_url_[url] = Load(url);
}

std::shared_ptr<const Image> Images::Load(const std::wstring& url) {
  const std::optional<std::string> bytes = host_.Fetch(url);
  if (!bytes) return nullptr;
  std::shared_ptr<const Image> image = Decode(*bytes);
  if (!image) host_.ReportBadResource(url);
  return image;
}

}  // namespace sim
