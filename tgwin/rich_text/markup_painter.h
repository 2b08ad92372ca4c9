#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <tinyxml.h>

#include "tgwin/rich_text/back_ends.h"
#include "tgwin/rich_text/text_flow.h"

// How the markup of "richtext" and that of "richtextex" differ.
struct TgMarkupDialect {
  bool gdiplus = false;
  bool has_sizes = false;        // The elements "s" and "g".
  bool has_images = false;       // The element "img".
  bool has_link_colors = false;  // The attributes "color" and "hover_color" of "a".
  bool scales_breaks = false;    // Whether "br" steps down by the DPI-scaled line spacing.
};

struct TgRichTextLink {
  std::wstring text;
  int id = 0;
  TgFloatRect box;
  COLORREF color = kTgNoColor;
  COLORREF hover_color = kTgNoColor;
};

// Lays inline markup out and draws it, for one paint. Element names may be in either case:
//
//   <b> <i> <u>        bold, italic, underlined
//   <c color=RRGGBB>   text colour
//   <s size=HEX>       size step
//   <g align=t|c|b>    how text with a size step lines up with the rest
//   <br>               line break
//   <o offset=HEX>     horizontal space
//   <a id=N>           link; markup inside it is not shown
//   <img src=PATH>     picture, at most one line high
//
// Any other element just shows its content.
class TgMarkupPainter {
 public:
  struct Page {
    RECT text_rect{};
    uint16_t font_key = 0;
    bool dpi_scaled = false;
  };

  // Text has the context's colour unless the markup gives one.
  TgMarkupPainter(HDC dc, const TgMarkupDialect& dialect, const TgStyle& style, const Page& page);

  // Draws the root's content, all but the links. It leaves room for those, and answers them.
  std::vector<TgRichTextLink> Paint(const TiXmlElement& root);

  // In the page's font, whatever surrounded the link. kTgNoColor stands for the context's colour.
  void DrawLink(const TgRichTextLink& link, COLORREF color) const;

 private:
  enum class Align { kTop, kCentre, kBottom };

  // What an element hands down to its content.
  struct Format {
    uint16_t font_key = 0;
    COLORREF color = kTgNoColor;
    Align align = Align::kTop;
  };

  void RunPass(const TiXmlElement& root, float indent, bool drawing);
  void PlaceContent(const TiXmlElement& element, const Format& format);
  void PlaceElement(const TiXmlElement& element, Format format);
  void PlaceText(std::wstring_view text, const Format& format);
  void PlaceLink(const TiXmlElement& element, const Format& format);
  void PlaceImage(const std::wstring& path);
  void PlaceOffset(int offset);
  void PlaceBreak();

  void ApplyFormatting(std::string_view tag, const TiXmlElement& element, Format& format) const;
  float GetLift(const Format& format) const;
  HFONT GetFont(uint16_t key) const;
  std::unique_ptr<IRichTextGraphics> CreateGraphics(const Format& format) const;
  TgTextFlow StartFlow() const;

  HDC dc_;
  const TgMarkupDialect& dialect_;
  const TgStyle& style_;
  Page page_;

  // Of the pass under way.
  TgTextFlow flow_;
  bool drawing_ = false;
  std::vector<TgRichTextLink> links_;
};
