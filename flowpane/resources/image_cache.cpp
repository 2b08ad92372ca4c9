#include "flowpane/resources/image_cache.h"

#include <span>
#include <utility>
#include <vector>

#include "common/paths.h"
#include "common/text.h"
#include "common/win/streams.h"
#include "pagehost/lm_resource.h"

YImageCache::YImageCache() {
  if (StartGdiplus()) bmp_encoder_ = FindBmpEncoder();
}

Gdiplus::Image* YImageCache::Get(const std::wstring& name) {
  auto cached = images_.find(name);
  if (cached == images_.end()) {
    std::unique_ptr<Gdiplus::Image> image = LoadImage(name);
    if (!image) return nullptr;
    cached = images_.emplace(name, std::move(image)).first;
  }
  return cached->second->GetLastStatus() == Gdiplus::Ok ? cached->second.get() : nullptr;
}

std::unique_ptr<Gdiplus::Image> YImageCache::LoadImage(const std::wstring& name) {
  const std::string_view bytes = LoadLmResource(GetThisModule(), name);
  return bytes.empty() ? nullptr : DecodeImage(bytes);
}

CLSID YImageCache::FindBmpEncoder() {
  UINT count = 0;
  UINT size = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok) return {};

  // The texts follow the records in the same block.
  std::vector<Gdiplus::ImageCodecInfo> block(size / sizeof(Gdiplus::ImageCodecInfo) + 1);
  if (Gdiplus::GetImageEncoders(count, size, block.data()) != Gdiplus::Ok) return {};
  for (const Gdiplus::ImageCodecInfo& encoder : std::span{block}.first(count)) {
    if (ViewOf(encoder.MimeType) == L"image/bmp") return encoder.Clsid;
  }
  return {};
}

bool SaveImageToSink(Gdiplus::Image& image, const CLSID& encoder, ILmResourceSink* sink) {
  ComPtr<IStream> stream;
  if (!sink || FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.put()))) return false;
  if (image.Save(stream.get(), &encoder, nullptr) != Gdiplus::Ok) return false;
  stream->Seek({}, STREAM_SEEK_SET, nullptr);
  const std::string file = ReadStream(*stream);
  sink->Write(file.data(), static_cast<uint32_t>(file.size()));
  return true;
}
