#include "tgwin/window/theme.h"

const TgTheme& TgTheme::Instance() {
  static const TgTheme theme;
  return theme;
}

TgTheme::TgTheme() {
  // Pinned, for whoever loaded the library could otherwise take it away from under these pointers.
  HMODULE library = nullptr;
  available_ = GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN, L"uxtheme.dll", &library);
  open_ = GetExport<decltype(open_)>(library, "OpenThemeData");
  close_ = GetExport<decltype(close_)>(library, "CloseThemeData");
  draw_ = GetExport<decltype(draw_)>(library, "DrawThemeBackground");
  set_window_theme_ = GetExport<decltype(set_window_theme_)>(library, "SetWindowTheme");
}

HTHEME TgTheme::OpenThemeData(const wchar_t* theme_class) const {
  return open_ ? open_(nullptr, theme_class) : nullptr;
}

void TgTheme::CloseThemeData(HTHEME theme) const {
  if (close_) close_(theme);
}

HRESULT TgTheme::DrawThemeBackground(HTHEME theme, HDC dc, int part, int state,
                                     const RECT& rect) const {
  return draw_ ? draw_(theme, dc, part, state, &rect, nullptr) : E_NOTIMPL;
}

HRESULT TgTheme::SetWindowTheme(HWND window, const wchar_t* application,
                                const wchar_t* classes) const {
  return set_window_theme_ ? set_window_theme_(window, application, classes) : E_NOTIMPL;
}
