#pragma once

#include <windows.h>

#include <string>

class TiXmlElement;

// What the root element of a layout, "layer", says about the window.
struct TgLayer {
  static constexpr char kTag[] = "layer";
  static constexpr DWORD kPlainStyle = WS_POPUP | WS_SYSMENU | WS_MAXIMIZEBOX;
  static constexpr DWORD kPlainExtendedStyle = WS_EX_CONTROLPARENT;

  void ResetStyles();

  // Adds to the styles and sets the rest anew, except that a missing "dpiaware" changes nothing, a
  // child window leaves the last three fields alone, and nothing makes a window movable again.
  void Read(const TiXmlElement& element);

  // Whether the window is forced to keep `size`.
  bool HoldsSize() const { return holds_size && size.cx != 0 && size.cy != 0; }
  SIZE RaiseToMinimum(SIZE wanted) const;

  std::string frame_skin;
  std::wstring title;
  bool dpi_aware = false;
  SIZE size{};          // Scaled.
  SIZE minimum_size{};  // Never scaled.
  DWORD style = 0;
  DWORD extended_style = 0;
  bool holds_size = false;
  bool resizable = false;
  bool movable = true;
};

// An attribute of a layout's own elements as a number: 0 when it is missing or no number.
int TgReadLayoutNumber(const TiXmlElement& element, const char* name);
