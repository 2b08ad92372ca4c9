#pragma once

#include <array>
#include <string>

#include "tgwin/skins/skin.h"
#include "tgwin/window/registry.h"
#include "tgwin/window/window.h"

// A skin over the whole control, or cut to a shape.
class CTgImageWnd : public CTgWindow {
 public:
  static constexpr char kTag[] = "img";

  const char* GetClassName() const override { return kTag; }
  bool Load(const TiXmlElement* element) override;
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

 protected:
  void OnPaint(HDC dc) override;
  SIZE OnMeasure(SIZE available, bool bounded) override;

  std::string skin_;
  std::string group_;

  // Only the image button draws these.
  std::string icon_skin_;
  std::string mask_skin_;
  std::wstring caption_;
  int icon_top_ = -1;
  int caption_top_ = -1;

 private:
  enum ClipType { kNoClip, kPie, kRectangle, kParallelogram };

  // A pie: its box's x, y, width and height, then start and sweep in degrees. A rectangle: the
  // first four of those. A parallelogram: three corners. Coordinates count from the control's
  // corner.
  using ClipParameters = std::array<int, 6>;
  static ClipParameters ParseClipParameters(std::string_view text);

  void JoinGroup();
  void DrawParallelogram(HDC dc, CTgSkinBase& skin) const;
  void DrawClipped(HDC dc, CTgSkinBase& skin) const;

  int sub_image_ = kTgNoSubImage;
  int clip_type_ = kNoClip;
  ClipParameters clip_parameters_{};
  int alpha_percent_ = -1;  // Negative: as the image is.
  TgGroupMembership membership_{*this};
};
