#include "tgwin/rich_text/markup_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "common/text.h"
#include "tgwin/dpi/dpi.h"
#include "tgwin/graphics/images.h"
#include "tgwin/pools/font_pool.h"

namespace {

constexpr TgWord<uint16_t> kFontTags[] = {
    {"b", kTgBoldFont},
    {"i", kTgItalicFont},
    {"u", kTgUnderlinedFont},
};

// In a box of just its measured size, GDI+ may wrap a text.
constexpr float kGdiplusRunSlack = 1;

std::string LowerCaseTagOf(const TiXmlElement& element) {
  std::string tag = element.ValueStr();
  for (char& letter : tag) {
    if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
  }
  return tag;
}

std::string_view AttributeOf(const TiXmlElement& element, const char* name) {
  return ViewOf(element.Attribute(name));
}

COLORREF ParseOptionalColor(std::string_view text) {
  return text.empty() ? kTgNoColor : TgParseColor(text);
}

}  // namespace

TgMarkupPainter::TgMarkupPainter(HDC dc, const TgMarkupDialect& dialect, const TgStyle& style,
                                 const Page& page)
    : dc_(dc), dialect_(dialect), style_(style), page_(page), flow_(StartFlow()) {}

std::vector<TgRichTextLink> TgMarkupPainter::Paint(const TiXmlElement& root) {
  float indent = 0;
  if (style_.text_mode & DT_CENTER) {
    // Meant for a single line: of several, the last one says how far the first is indented.
    RunPass(root, /*indent=*/0, /*drawing=*/false);
    indent = (flow_.bounds().right - flow_.pen().X) / 2;
  }
  RunPass(root, dialect_.gdiplus ? indent : std::trunc(indent), /*drawing=*/true);
  return std::exchange(links_, {});
}

void TgMarkupPainter::DrawLink(const TgRichTextLink& link, COLORREF color) const {
  const auto graphics = CreateGraphics({.font_key = page_.font_key, .color = color});
  if (graphics) graphics->DrawText(link.text, link.box);
}

void TgMarkupPainter::RunPass(const TiXmlElement& root, float indent, bool drawing) {
  drawing_ = drawing;
  flow_ = StartFlow();
  flow_.MoveRight(indent);
  PlaceContent(root, {.font_key = page_.font_key});
}

void TgMarkupPainter::PlaceContent(const TiXmlElement& element, const Format& format) {
  for (const TiXmlNode* node = element.FirstChild(); node; node = node->NextSibling()) {
    if (const TiXmlElement* child = node->ToElement()) {
      PlaceElement(*child, format);
    } else if (node->ToText()) {
      PlaceText(Utf8ToWide(node->ValueStr()), format);
    }
  }
}

void TgMarkupPainter::PlaceElement(const TiXmlElement& element, Format format) {
  const std::string tag = LowerCaseTagOf(element);
  if (tag == "a") return PlaceLink(element, format);
  if (tag == "br") {
    PlaceBreak();
  } else if (tag == "o") {
    PlaceOffset(TgClampLength(TgParseHex(AttributeOf(element, "offset"))));
  } else if (tag == "img" && dialect_.has_images) {
    PlaceImage(Utf8ToWide(AttributeOf(element, "src")));
  } else {
    ApplyFormatting(tag, element, format);
  }
  PlaceContent(element, format);
}

void TgMarkupPainter::PlaceText(std::wstring_view text, const Format& format) {
  const auto graphics = CreateGraphics(format);
  if (!graphics) return;
  const float lift = GetLift(format);
  const float slack = dialect_.gdiplus ? kGdiplusRunSlack : 0;
  const auto measure = [&](std::wstring_view run) { return graphics->MeasureText(run); };
  flow_.PlaceText(text, measure, [&](std::wstring_view run, TgFloatRect box) {
    if (!drawing_) return;
    box.right += slack;
    box.bottom += slack;
    graphics->DrawText(run, box.MovedDown(-lift));
  });
}

void TgMarkupPainter::PlaceLink(const TiXmlElement& element, const Format& format) {
  const auto graphics = CreateGraphics(format);
  if (!graphics) return;
  TgRichTextLink link;
  link.text = Utf8ToWide(ViewOf(element.GetText()));
  link.id = TgParseInt(AttributeOf(element, "id"));
  link.box = flow_.PlaceUnbroken(graphics->MeasureText(link.text)).MovedDown(-GetLift(format));
  if (dialect_.has_link_colors) {
    link.color = ParseOptionalColor(AttributeOf(element, "color"));
    link.hover_color = ParseOptionalColor(AttributeOf(element, "hover_color"));
  }
  if (drawing_) links_.push_back(std::move(link));
}

void TgMarkupPainter::PlaceImage(const std::wstring& path) {
  StartGdiplus();
  Gdiplus::Image image{path.c_str()};
  SIZE size = TgImageSize(image);
  if (TgIsEmpty(TgRectOf(size))) return;
  if (const int tallest = std::max(style_.line_spacing, 0); size.cy > tallest) {
    size = {static_cast<LONG>(int64_t{size.cx} * tallest / size.cy), tallest};
  }
  flow_.MakeRoom(static_cast<float>(size.cx));

  TgDpi& dpi = TgDpi::Instance();
  const Gdiplus::SizeF scaled(dpi.Scale(size.cx), dpi.Scale(size.cy));
  if (drawing_) {
    Gdiplus::Graphics graphics{dc_};
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQuality);
    graphics.DrawImage(&image, Gdiplus::RectF{flow_.pen(), scaled});
  }
  flow_.MoveRight(scaled.Width);
}

// What passes the line's end wraps at a width that counts from the host's left edge, not from the
// control's. Layouts are written to that.
void TgMarkupPainter::PlaceOffset(int offset) {
  const int margin = style_.x_margin;
  const int control_right = page_.text_rect.right + margin;
  const int wrap_width = control_right - 2 * margin;
  if (wrap_width <= 0 || TgWidth(page_.text_rect) <= 0) return;

  flow_.MoveRight(static_cast<float>(offset));
  if (flow_.pen().X <= flow_.bounds().right) return;
  const int excess = TgToPixel(flow_.pen().X - static_cast<float>(control_right + margin));
  const int lines = (excess + wrap_width - 1) / wrap_width;
  flow_.MoveTo(static_cast<float>(excess % wrap_width), static_cast<float>(lines));
}

void TgMarkupPainter::PlaceBreak() {
  const int step = style_.line_spacing;
  flow_.BreakLine(
      static_cast<float>(dialect_.scales_breaks ? TgDpi::Instance().Scale(step) : step));
}

void TgMarkupPainter::ApplyFormatting(std::string_view tag, const TiXmlElement& element,
                                      Format& format) const {
  static constexpr TgWord<Align> kAligns[] = {
      {"t", Align::kTop},
      {"c", Align::kCentre},
      {"b", Align::kBottom},
  };
  if (uint16_t font_bit = 0; AsOneOf(font_bit, kFontTags).Apply(tag)) {
    format.font_key |= font_bit;
  } else if (tag == "c") {
    format.color = TgParseColor(AttributeOf(element, "color"));
  } else if (tag == "s" && dialect_.has_sizes) {
    format.font_key |= MAKEWORD(0, TgParseHex(AttributeOf(element, "size")));
  } else if (tag == "g" && dialect_.has_sizes) {
    AsOneOf(format.align, kAligns).Apply(AttributeOf(element, "align"));
  }
}

// How far above the pen a text is drawn, to make up for its size step.
float TgMarkupPainter::GetLift(const Format& format) const {
  if (format.align == Align::kTop) return 0;
  const HFONT font = GetFont(format.font_key);
  const int growth = std::abs(TgFontPool::Instance().GetHeightOffset(font, page_.dpi_scaled));
  const int lift = format.align == Align::kCentre ? growth / 2 : growth;
  return static_cast<float>(lift);
}

HFONT TgMarkupPainter::GetFont(uint16_t key) const {
  return TgFontPool::Instance().GetFont(key, page_.dpi_scaled);
}

std::unique_ptr<IRichTextGraphics> TgMarkupPainter::CreateGraphics(const Format& format) const {
  TgRichTextLook look{.gdiplus = dialect_.gdiplus,
                      .font = GetFont(format.font_key),
                      .text_color = TgColorOr(format.color, GetTextColor(dc_)),
                      .rendering_hint = style_.text_rendering_hint};
  if (look.gdiplus) look.format = DT_VCENTER;
  return IRichTextGraphics::Create(dc_, look);
}

TgTextFlow TgMarkupPainter::StartFlow() const {
  return {TgFloatRect::Of(page_.text_rect),
          {.line_height = static_cast<float>(style_.line_spacing),
           .spacing = static_cast<float>(style_.spacing)}};
}
