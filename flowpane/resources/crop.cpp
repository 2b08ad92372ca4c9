#include "flowpane/resources/crop.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr int64_t kLongestSide = 4096;

std::wstring_view TrimBlanks(std::wstring_view text) {
  constexpr wchar_t kBlanks[] = L" \t\r\n";
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

std::vector<int64_t> ReadNumbers(std::wstring_view text) {
  std::vector<int64_t> numbers;
  while (!text.empty()) {
    const std::wstring piece{text.substr(0, text.find(L'_'))};
    if (!piece.empty()) numbers.push_back(_wtoi(piece.c_str()));
    text.remove_prefix(std::min(piece.size() + 1, text.size()));
  }
  return numbers;
}

// Empty without an extension.
std::wstring WithoutExtension(std::wstring_view file_name) {
  const size_t dot = file_name.find(L'.');
  return std::wstring{file_name.substr(0, dot == std::wstring_view::npos ? 0 : dot)};
}

struct Span {
  int start;
  int length;  // 0 when there is nothing to cut out.
};

Span SpanWithin(int64_t start, int64_t end, int64_t image_size) {
  start = std::min(start, image_size);
  const int64_t length = (end == Crop::kImageEdge ? image_size : end) - start;
  const bool usable = length > 0 && length <= kLongestSide;
  return {static_cast<int>(start), usable ? static_cast<int>(length) : 0};
}

}  // namespace

Crop ParseCrop(std::wstring_view text) {
  constexpr std::wstring_view kSeparator = L"__";
  const size_t separator = text.find(kSeparator);
  if (separator == std::wstring_view::npos) {
    return {.image_name = WithoutExtension(text.substr(text.empty() ? 0 : 1))};
  }

  Crop crop{.image_name = WithoutExtension(text.substr(separator + kSeparator.size()))};
  enum : size_t { kX, kY, kWidth, kHeight };
  const std::vector<int64_t> numbers = ReadNumbers(TrimBlanks(text.substr(0, separator)));
  const auto start = [&](size_t index) {
    return index < numbers.size() ? std::max<int64_t>(numbers[index], 0) : 0;
  };
  const auto end = [&](size_t start_index, size_t length_index) {
    if (length_index >= numbers.size()) return Crop::kImageEdge;
    return std::max(numbers[start_index] + numbers[length_index], Crop::kImageEdge);
  };
  crop.left = start(kX);
  crop.top = start(kY);
  crop.right = end(kX, kWidth);
  crop.bottom = end(kY, kHeight);
  return crop;
}

std::unique_ptr<Gdiplus::Bitmap> CutOut(Gdiplus::Image& image, const Crop& crop) {
  const auto [x, width] = SpanWithin(crop.left, crop.right, image.GetWidth());
  const auto [y, height] = SpanWithin(crop.top, crop.bottom, image.GetHeight());
  if (width == 0 || height == 0) return nullptr;

  auto part = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppARGB);
  if (part->GetLastStatus() != Gdiplus::Ok) return nullptr;
  Gdiplus::Graphics{part.get()}.DrawImage(&image, Gdiplus::Rect{0, 0, width, height}, x, y, width,
                                          height, Gdiplus::UnitPixel);
  return part;
}
