#pragma once

#include "common/win/gdi_plus.h"
#include "tgwin/window/window.h"

// An image that the caller owns, and keeps alive for as long as "mempointer" holds its address.
class CTgMemoryImage : public CTgWindow {
 public:
  static constexpr char kTag[] = "memimage";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

 protected:
  void OnPaint(HDC dc) override;

 private:
  Gdiplus::Image* image_ = nullptr;
};
