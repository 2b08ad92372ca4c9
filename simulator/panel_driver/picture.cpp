#include "simulator/panel_driver/picture.h"

#include <objidl.h>
#include <gdiplus.h>

#include <cstdint>

#include "common/scope_exit.h"
#include "common/win/gdi.h"

namespace sim {
namespace {

constexpr uint32_t kOpaque = 0xFF000000;
constexpr CLSID kPngEncoder{
    0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

}  // namespace

DibSurface CaptureScreen(const RECT& area) {
  DibSurface picture{area.right - area.left, area.bottom - area.top};
  const WindowDc screen{nullptr};
  if (!picture || !BitBlt(picture.dc(), 0, 0, picture.width(), picture.height(), screen.get(),
                          area.left, area.top, SRCCOPY | CAPTUREBLT)) {
    return {};
  }
  for (uint32_t& pixel : picture.pixels()) pixel |= kOpaque;
  return picture;
}

bool SavePng(const DibSurface& picture, const std::wstring& path) {
  ULONG_PTR token = 0;
  const Gdiplus::GdiplusStartupInput input;
  if (!picture || Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return false;
  const ScopeExit shut_down{[&] { Gdiplus::GdiplusShutdown(token); }};

  const int stride = picture.width() * static_cast<int>(sizeof(uint32_t));
  Gdiplus::Bitmap bitmap{picture.width(), picture.height(), stride, PixelFormat32bppPARGB,
                         reinterpret_cast<BYTE*>(picture.pixels().data())};
  return bitmap.Save(path.c_str(), &kPngEncoder, nullptr) == Gdiplus::Ok;
}

}  // namespace sim
