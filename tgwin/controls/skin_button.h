#pragma once

#include <string>

#include "tgwin/window/window.h"

// A button with its text over a skin's state frames.
class CTgSkinBtnWnd : public CTgWindow {
 public:
  static constexpr char kTag[] = "skinbtn";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;
  bool NeedRedrawOnStateChange() const override { return true; }

 protected:
  void OnPaint(HDC dc) override;
  SIZE OnMeasure(SIZE available, bool bounded) override;

 private:
  const std::string& GetSkinName() const { return skin_.empty() ? GetStyle().skin : skin_; }

  std::string skin_;
};

// A button of two skins, the second one over the middle of the first. It never looks disabled.
class CTgImgbtnsized : public CTgWindow {
 public:
  static constexpr char kTag[] = "imgbtnsized";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;
  bool NeedRedrawOnStateChange() const override { return true; }

 protected:
  void OnPaint(HDC dc) override;
  SIZE OnMeasure(SIZE available, bool bounded) override;

 private:
  std::string skin_;
  std::string middle_skin_;
  int middle_inset_ = 0;
};
