#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string_view>

#include "common/win/gdi.h"
#include "tgwin/graphics/bitmap.h"
#include "tgwin/rich_text/float_rect.h"
#include "tgwin/window/text_drawing.h"

// What a piece of rich text looks like, and by which means it is drawn.
struct TgRichTextLook {
  // As the style says for these state bits.
  static TgRichTextLook Of(const TgStyle& style, DWORD state, bool dpi_scaled);

  bool gdiplus = false;
  HFONT font = nullptr;
  COLORREF text_color = RGB(0, 0, 0);
  COLORREF background_color = kTgNoColor;

  // DT_ flags. Without any, GDI draws the text as it stands from its box's top-left corner.
  std::optional<UINT> format{};

  // For GDI+ only.
  int text_alpha = kTgMostOpaqueText;
  int background_alpha = kTgOpaque;
  int rendering_hint = Gdiplus::TextRenderingHintSystemDefault;
  float measuring_room = 0;  // The side of the square that text is measured in; 0 for no limit.
};

// Measures and draws text of one look on a device context, which is as it was once this is gone.
class IRichTextGraphics {
 public:
  // Null when the back end that the look asks for cannot work with the context or the font.
  static std::unique_ptr<IRichTextGraphics> Create(HDC dc, const TgRichTextLook& look);

  virtual ~IRichTextGraphics() = default;

  virtual void DrawText(std::wstring_view text, const TgFloatRect& box) = 0;
  virtual Gdiplus::SizeF MeasureText(std::wstring_view text) = 0;

  // The box of a text that starts at the line's left edge and is aligned within its height.
  virtual TgFloatRect LayoutText(std::wstring_view text, const TgFloatRect& line) = 0;

  virtual void FillBackground(const TgFloatRect& box) = 0;
  virtual HDC dc() const = 0;
};

class CRichTextGdiGraphics final : public IRichTextGraphics {
 public:
  CRichTextGdiGraphics(HDC dc, const TgRichTextLook& look);
  ~CRichTextGdiGraphics() override;

  void DrawText(std::wstring_view text, const TgFloatRect& box) override;
  Gdiplus::SizeF MeasureText(std::wstring_view text) override;
  TgFloatRect LayoutText(std::wstring_view text, const TgFloatRect& line) override;
  void FillBackground(const TgFloatRect& box) override;
  HDC dc() const override { return dc_; }

 private:
  HDC dc_;
  TgRichTextLook look_;
  ScopedSelect font_;
  COLORREF previous_color_;
};

class CRichTextGdiPlusGraphics final : public IRichTextGraphics {
 public:
  CRichTextGdiPlusGraphics(HDC dc, const TgRichTextLook& look);

  bool IsUsable() const;

  void DrawText(std::wstring_view text, const TgFloatRect& box) override;
  Gdiplus::SizeF MeasureText(std::wstring_view text) override;
  TgFloatRect LayoutText(std::wstring_view text, const TgFloatRect& line) override;
  void FillBackground(const TgFloatRect& box) override;
  HDC dc() const override { return dc_; }

 private:
  HDC dc_;
  TgRichTextLook look_;
  std::unique_ptr<Gdiplus::Font> font_;  // First of the GDI+ objects: making it starts GDI+.
  Gdiplus::Graphics graphics_;
  Gdiplus::StringFormat drawing_format_;
  Gdiplus::StringFormat measuring_format_;
};
