#pragma once

#include <map>
#include <memory>
#include <string>

#include "common/win/gdi_plus.h"
#include "sdk/page_engine.h"

// This module's page images, decoded on first use, and the encoder for images made from them.
class YImageCache {
 public:
  YImageCache();

  // The LMRES resource of that name; null when there is none or it is no image.
  Gdiplus::Image* Get(const std::wstring& name);

  // All zeros, with which saving fails, when the system has none.
  const CLSID& bmp_encoder() const { return bmp_encoder_; }

 private:
  static std::unique_ptr<Gdiplus::Image> LoadImage(const std::wstring& name);
  static CLSID FindBmpEncoder();

  CLSID bmp_encoder_{};
  std::map<std::wstring, std::unique_ptr<Gdiplus::Image>> images_;
};

// Gives the sink the image as a file of the encoder's format. False when it got nothing.
bool SaveImageToSink(Gdiplus::Image& image, const CLSID& encoder, ILmResourceSink* sink);
