#pragma once

#include <string>

#include "tgwin/skins/skin.h"
#include "tgwin/window/window.h"

// The controls that show one skin, each by another of its drawing operations.

// Draws nothing when its skin is unknown. It is as large as the skin, unscaled, whatever its "pos".
class CTgSkinnedWnd : public CTgWindow {
 protected:
  virtual void PaintSkin(HDC dc, CTgSkinBase& skin) = 0;

  void OnPaint(HDC dc) override;
  SIZE OnMeasure(SIZE available, bool bounded) override;

  // The source rectangle of one of the skin's sub-images.
  static RECT GetSubImageRect(const CTgSkinBase& skin, int index);

  std::string skin_;
};

// The skin tiled over an area of a given size.
class CTgImageBg : public CTgSkinnedWnd {
 public:
  static constexpr char kTag[] = "imgbg";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

 protected:
  void PaintSkin(HDC dc, CTgSkinBase& skin) override;
  SIZE OnMeasure(SIZE, bool) override { return size_; }

 private:
  bool fills_ = false;
  SIZE size_{};
};

// A window of a given size onto the skin.
class CTgImageScroll : public CTgSkinnedWnd {
 public:
  static constexpr char kTag[] = "scrollimg";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

 protected:
  void PaintSkin(HDC dc, CTgSkinBase& skin) override;
  SIZE OnMeasure(SIZE, bool) override { return size_; }

 private:
  bool scrolls_horizontally_ = false;
  bool scrolls_vertically_ = false;
  SIZE size_{};
  int offset_from_left_ = 0;
  int offset_from_bottom_ = 0;
};

// A translucent sub-image.
class CTgImageEx : public CTgSkinnedWnd {
 public:
  static constexpr char kTag[] = "imgex";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

 protected:
  void PaintSkin(HDC dc, CTgSkinBase& skin) override;

  int alpha_ = kTgOpaque;
  int sub_image_ = 0;
};

// A sub-image turned about the control's centre.
class CTgImageRotale : public CTgSkinnedWnd {
 public:
  static constexpr char kTag[] = "imgrotale";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

 protected:
  void PaintSkin(HDC dc, CTgSkinBase& skin) override;

 private:
  int degrees_ = 0;
  int sub_image_ = 0;
};

// The skin in colour or in grey.
class CTgImgGray : public CTgSkinnedWnd {
 public:
  static constexpr char kTag[] = "imggray";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

 protected:
  void PaintSkin(HDC dc, CTgSkinBase& skin) override;

 private:
  bool gray_ = false;
};
