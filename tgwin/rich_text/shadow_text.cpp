#include "tgwin/rich_text/shadow_text.h"

#include "tgwin/graphics/bitmap.h"
#include "tgwin/pools/font_pool.h"
#include "tgwin/window/gdiplus_values.h"
#include "tgwin/window/text_drawing.h"

namespace {

constexpr COLORREF kGlowColor = RGB(255, 255, 255);
constexpr int kGlowAlpha = 125;

// Shrinking a picture by this factor and enlarging it again is what blurs it.
constexpr int kBlurFactor = 6;

void DrawGlow(Gdiplus::Graphics& target, const Gdiplus::GraphicsPath& outline, SIZE size) {
  using namespace Gdiplus;
  const Rect whole{0, 0, size.cx, size.cy};
  const Rect shrunk{0, 0, size.cx / kBlurFactor, size.cy / kBlurFactor};
  if (shrunk.IsEmptyArea()) return;

  Bitmap glow{whole.Width, whole.Height, PixelFormat32bppARGB};
  Graphics on_glow{&glow};
  on_glow.SetSmoothingMode(SmoothingModeAntiAlias);
  on_glow.SetTextRenderingHint(TextRenderingHintAntiAlias);
  on_glow.SetCompositingQuality(CompositingQualityAssumeLinear);
  const SolidBrush brush{TgToGdiplus(kGlowColor, kGlowAlpha)};
  on_glow.FillPath(&brush, &outline);

  Bitmap miniature{shrunk.Width, shrunk.Height, PixelFormat32bppARGB};
  Graphics on_miniature{&miniature};
  on_miniature.SetInterpolationMode(InterpolationModeHighQualityBicubic);
  on_miniature.SetPixelOffsetMode(PixelOffsetModeNone);
  on_miniature.DrawImage(&glow, shrunk);

  on_glow.Clear(Color::Transparent);
  on_glow.DrawImage(&miniature, whole);
  target.DrawImage(&glow, whole);
}

void DrawGlowingText(const CTgBitmap& canvas, std::wstring_view text, HFONT gdi_font,
                     COLORREF color, UINT format, int rendering_hint) {
  using namespace Gdiplus;
  const auto font = TgFontPool::GetGdipFont(canvas.dc(), gdi_font);
  const auto length = static_cast<int>(text.size());
  const RectF box = TgToRectF(TgRectOf(canvas.size()));
  StringFormat string_format;
  TgSetStringFormat(string_format, format);
  // GDI+ sets text wider than GDI measures it, and would break a line that just fits.
  if (format & DT_SINGLELINE) string_format.SetFormatFlags(StringFormatFlagsNoWrap);
  Graphics graphics{canvas.dc()};
  graphics.SetTextRenderingHint(TgToRenderingHint(rendering_hint));

  if (FontFamily family; font->GetFamily(&family) == Ok) {
    GraphicsPath outline;
    outline.AddString(text.data(), length, &family, FontStyleBold, font->GetSize(), box,
                      &string_format);
    DrawGlow(graphics, outline, canvas.size());
  }
  const SolidBrush brush{TgToGdiplus(color, kTgMostOpaqueText)};
  graphics.DrawString(text.data(), length, font.get(), box, &string_format, &brush);
}

}  // namespace

int TgDrawShadowText(HDC dc, std::wstring_view text, const RECT& rect, UINT format,
                     int rendering_hint) {
  CTgBitmap canvas;
  if (!canvas.CreateDib(TgWidth(rect), TgHeight(rect))) return 0;
  DrawGlowingText(canvas, text, TgSelectedFont(dc), GetTextColor(dc), format, rendering_hint);
  return canvas.AlphaBlendTo(dc, rect, TgRectOf(canvas.size()), kTgOpaque);
}
