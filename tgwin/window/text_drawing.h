#pragma once

#include <windows.h>

#include <string_view>

#include "common/win/gdi_plus.h"
#include "tgwin/styles/style.h"

// All of these work with the font and the text colour that the device context holds.

// GDI+ draws fully opaque text through GDI, which would wipe out the alpha of a layered window.
inline constexpr int kTgMostOpaqueText = 254;

struct TgTextLook {
  // All as the style says, but for the format.
  static TgTextLook Of(const TgStyle& style, UINT format);

  UINT format = 0;                     // DT_ flags.
  COLORREF shadow_color = kTgNoColor;  // For GDI only.
  bool gdiplus = false;

  // For GDI+ only.
  UINT format_ex = 0;
  int alpha = kTgMostOpaqueText;
  int rendering_hint = Gdiplus::TextRenderingHintSystemDefault;
};

void TgDrawText(HDC dc, std::wstring_view text, RECT rect, const TgTextLook& look);

// The size of the text as DrawText, or GDI+, lays it out in `room`.
SIZE TgMeasureText(HDC dc, std::wstring_view text, SIZE room, UINT format);
SIZE TgMeasureTextWithGdiplus(HDC dc, std::wstring_view text, SIZE room);

// Of `format`, centring and ellipses count; of `format_ex`, every alignment and DT_SINGLELINE.
void TgSetStringFormat(Gdiplus::StringFormat& string_format, UINT format, UINT format_ex = 0);

// The YaHei face sits low in its line. Answers where text of that format looks right; with other
// faces, `rect` itself. `keep_line_whole` makes room for bottom-aligned text that would be cut.
RECT TgCorrectForYaHei(HDC dc, RECT rect, UINT format, bool dpi_scaled, bool keep_line_whole);

inline HFONT TgSelectedFont(HDC dc) { return static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT)); }
