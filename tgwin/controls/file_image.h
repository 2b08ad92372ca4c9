#pragma once

#include <string>

#include "common/win/gdi_plus.h"
#include "tgwin/window/window.h"

// An image file, or one of its sub-images. The file is read at every paint and never kept open.
class CTgStorageImage : public CTgWindow {
 public:
  static constexpr char kTag[] = "storageimage";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

 protected:
  void OnPaint(HDC dc) override;
  virtual void ChooseImageAttributes(Gdiplus::ImageAttributes&) const {}

 private:
  RECT ChooseSource(SIZE image) const;

  std::wstring path_;
  int sub_image_width_ = 0;
  int sub_image_ = 0;
};

// The same, translucent.
class CTgStorageImageEx : public CTgStorageImage {
 public:
  static constexpr char kTag[] = "storageimageex";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

 protected:
  void ChooseImageAttributes(Gdiplus::ImageAttributes& attributes) const override;

 private:
  int alpha_percent_ = 255;
};
