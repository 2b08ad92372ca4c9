#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "common/win/gdi_plus.h"
#include "tgwin/graphics/bitmap.h"

// The decoded images, by resource id. For the window thread only. Whoever got an item shares it, so
// emptying a pool never takes an image from under a skin.
using TgSharedImage = std::shared_ptr<Gdiplus::Image>;
using TgSharedBitmap = std::shared_ptr<std::remove_pointer_t<HBITMAP>>;

// The images of one resource type.
class TgImagePool {
 public:
  // Never null: an id that cannot be loaded gives an image without pixels, which draws nothing and
  // is remembered too.
  TgSharedImage GetImage(UINT id);

  void Clear() { images_.clear(); }

 protected:
  explicit TgImagePool(const wchar_t* type) : type_(type) {}

 private:
  const wchar_t* type_;
  std::map<UINT, TgSharedImage> images_;
};

class TgJpgPool : public TgImagePool {
 public:
  TgJpgPool();
  static TgJpgPool& Instance();
};

class TgPngPool : private TgImagePool {
 public:
  TgPngPool();
  static TgPngPool& Instance();

  using TgImagePool::GetImage;

  // The pre-scaled copy for the screen, and its rate. A miss is null and is not remembered.
  TgSharedImage GetDpiImage(UINT id, double& rate);

  void Clear();

 private:
  struct ScaledImage {
    TgSharedImage image;
    double rate = 1;
  };

  std::map<UINT, ScaledImage> scaled_images_;
};

class TgBmpPool {
 public:
  static TgBmpPool& Instance();

  // A miss is null and is not remembered.
  TgSharedBitmap GetBitmap(UINT id);

  void Clear() { bitmaps_.clear(); }

 private:
  std::map<UINT, TgSharedBitmap> bitmaps_;
};

// Images for which a file beside this module takes the place of the resource.
class TgSkinPool {
 public:
  static TgSkinPool& Instance();

  // Gives the caller a copy of its own, and answers whether `bitmap` holds one. Once an id is
  // pooled, the file name and the type no longer count.
  bool GetBitmap(UINT id, const std::wstring& file_name, CTgBitmap& bitmap, const wchar_t* type);

  void Clear() { bitmaps_.clear(); }

 private:
  std::map<UINT, CTgBitmap> bitmaps_;
};
