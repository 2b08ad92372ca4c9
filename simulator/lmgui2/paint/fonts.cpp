#include "simulator/lmgui2/paint/fonts.h"

#include <algorithm>

#include "common/win/dib.h"

namespace sim {
namespace {

constexpr wchar_t kDefaultFamily[] = L"微软雅黑";
constexpr wchar_t kEllipsis[] = L"...";
constexpr int kLargestSize = 256;
constexpr int kLongestDrawnLine = 4096;

// Changing numbers would fill a font's memory without end. With this many lines it starts afresh.
constexpr size_t kMostLinesKept = 2048;

// Glyphs may stand out a little beyond the width of their line.
constexpr int kOverhang = 2;

}  // namespace

// Grey smoothing, since coloured fringes cannot be blended onto a transparent window.
Font::Font(const std::wstring& family, int size, bool bold)
    : size_(size),
      font_(CreateFontW(-size, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                        DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                        ANTIALIASED_QUALITY, DEFAULT_PITCH,
                        family.empty() ? kDefaultFamily : family.c_str())),
      dc_(CreateCompatibleDC(nullptr)) {
  SelectObject(dc_.get(), font_.get());
  GetTextMetricsW(dc_.get(), &metrics_);
}

std::wstring Font::Shorten(const std::wstring& text, int width) {
  if (Measure(text) <= width) return text;
  int fitting = 0;
  SIZE whole;
  GetTextExtentExPointW(dc_.get(), text.c_str(), static_cast<int>(text.size()),
                        std::max(0, width - Measure(kEllipsis)), &fitting, nullptr, &whole);
  if (fitting > 0 && IS_HIGH_SURROGATE(text[fitting - 1])) --fitting;
  return text.substr(0, fitting) + kEllipsis;
}

std::shared_ptr<const Mask> Font::Draw(const std::wstring& text) {
  Line& line = Find(text);
  if (line.shape) return line.shape;

  const RECT area{-kOverhang, -metrics_.tmAscent,
                  std::min(line.width, kLongestDrawnLine) + kOverhang, metrics_.tmDescent};
  auto shape = std::make_shared<Mask>(area, 0);
  if (const DibSurface surface{shape->width(), area.bottom - area.top}) {
    const ScopedSelect selected{surface.dc(), font_.get()};
    SetTextColor(surface.dc(), RGB(0xFF, 0xFF, 0xFF));
    SetBkMode(surface.dc(), TRANSPARENT);
    TextOutW(surface.dc(), kOverhang, 0, text.c_str(), static_cast<int>(text.size()));
    std::ranges::transform(surface.pixels(), shape->values.begin(),
                           [](uint32_t pixel) { return GetGValue(pixel); });
  }
  return line.shape = std::move(shape);
}

Font::Line& Font::Find(const std::wstring& text) {
  if (const auto found = lines_.find(text); found != lines_.end()) return found->second;
  if (lines_.size() >= kMostLinesKept) lines_.clear();
  SIZE extent{};
  GetTextExtentPoint32W(dc_.get(), text.c_str(), static_cast<int>(text.size()), &extent);
  return lines_[text] = {extent.cx, nullptr};
}

Font& Fonts::Get(const Style& style) {
  const int size = std::clamp(RoundToPixel(style.font_size), 1, kLargestSize);
  const bool bold = style.font_weight == L"bold";
  return fonts_.try_emplace({size, bold, style.font_family}, style.font_family, size, bold)
      .first->second;
}

}  // namespace sim
