#pragma once

#include <windows.h>
#include <uxtheme.h>

#include "common/win/handles.h"

// The system's visual themes, if the process had the theme library loaded at the first use. Without
// it, or without one of its functions, the calls do nothing and answer null or E_NOTIMPL.
class TgTheme {
 public:
  static const TgTheme& Instance();

  bool available() const { return available_; }

  HTHEME OpenThemeData(const wchar_t* theme_class) const;
  void CloseThemeData(HTHEME theme) const;
  HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT& rect) const;
  HRESULT SetWindowTheme(HWND window, const wchar_t* application, const wchar_t* classes) const;

 private:
  TgTheme();

  bool available_ = false;
  decltype(&::OpenThemeData) open_ = nullptr;
  decltype(&::CloseThemeData) close_ = nullptr;
  decltype(&::DrawThemeBackground) draw_ = nullptr;
  decltype(&::SetWindowTheme) set_window_theme_ = nullptr;
};

inline void TgCloseTheme(HTHEME theme) { TgTheme::Instance().CloseThemeData(theme); }
using TgUniqueTheme = UniqueResource<HTHEME, TgCloseTheme>;
