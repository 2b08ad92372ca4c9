#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "common/win/gdi.h"
#include "common/win/gdi_plus.h"

// A font key holds these bits, and in its high byte a signed size step: 0x0200 is two units larger
// than the base font.
inline constexpr uint16_t kTgBaseFont = 0;
inline constexpr uint16_t kTgItalicFont = 0x01;
inline constexpr uint16_t kTgUnderlinedFont = 0x02;
inline constexpr uint16_t kTgBoldFont = 0x04;

// The framework's fonts, all variants of one template. GDI+ runs once the pool exists. For the
// window thread only.
class TgFontPool {
 public:
  static TgFontPool& Instance();

  // The pool keeps the font for as long as the module is loaded. Null when it cannot be made.
  HFONT GetFont(uint16_t key, bool scaled);

  // As in a LOGFONT: negative.
  int template_height() const { return template_.lfHeight; }

  bool IsYaHeiFace() const;

  // By how many units the font is larger than the base font.
  int GetHeightOffset(HFONT font, bool scaled) const;

  // Where a line of YaHei, which sits low, looks right: higher up, and tall enough for its font.
  RECT LiftYaHeiLine(RECT rect, int height_offset) const;

  // One centred line in the selected font, lifted when the face sits low in its line.
  void DrawCenteredText(HDC dc, const wchar_t* text, int length, RECT rect) const;

  // Answers a font also when GDI+ refuses it; its GetLastStatus tells.
  static std::unique_ptr<Gdiplus::Font> GetGdipFont(HDC dc, HFONT font);
  static void FreeGdipFont(std::unique_ptr<Gdiplus::Font>& font) { font.reset(); }

 private:
  TgFontPool();

  LOGFONTW template_{};
  std::map<std::pair<uint16_t, bool>, UniqueFont> fonts_;  // By key and scaling.
};
