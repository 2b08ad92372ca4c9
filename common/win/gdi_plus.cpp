#include "common/win/gdi_plus.h"

#include "common/win/streams.h"

bool StartGdiplus() {
  static const bool started = [] {
    // GDI+ runs a thread of its own, so its code must stay when this module is unloaded.
    HMODULE pinned = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN, L"gdiplus.dll", &pinned);
    const Gdiplus::GdiplusStartupInput options;
    ULONG_PTR token = 0;
    return Gdiplus::GdiplusStartup(&token, &options, nullptr) == Gdiplus::Ok;
  }();
  return started;
}

std::unique_ptr<Gdiplus::Bitmap> DecodeImage(std::string_view bytes) {
  if (bytes.empty() || !StartGdiplus()) return nullptr;
  const ComPtr<IStream> stream = MakeMemoryStream(bytes);
  if (!stream) return nullptr;
  auto image = std::make_unique<Gdiplus::Bitmap>(stream.get());
  if (!image || image->GetLastStatus() != Gdiplus::Ok) return nullptr;
  return image;
}
