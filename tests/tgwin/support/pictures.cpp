/*
 * Converts between pictures written as text and pixels, and encodes such pictures as image files
 * through GDI+. PixelOf and SymbolOf are inverse to each other through kSymbols, so the order of
 * its characters fixes every colour. Widths are taken from the first row, so a picture needs at
 * least one row, and all its rows need the same length.
 */
#include "tests/tgwin/support/pictures.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "common/win/streams.h"

namespace test {
namespace {

// Symbol n has the digits of n in base 4 as its channels, so any two differ by 85 in one of them.
constexpr std::string_view kSymbols =
    ".abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWX*0123456789Z#";
// Three base 4 digits give 64 symbols. Index 51 has the digits 3, 0, 3 and so is magenta, which
// this pins to '*'.
static_assert(kSymbols.size() == 64 && kSymbols[0b11'00'11] == '*');
constexpr int kChannelStep = 85;
constexpr int kTolerance = 8;

// Rounds each channel to the nearest digit: 0x00AAFF gives 0, 2, 3 and index 0 * 16 + 2 * 4 + 3 =
// 11, which is 'k'. A channel of 93 still reads as digit 1, while 94 is 9 away from 85 and makes
// the symbol '?'.
char SymbolOf(uint32_t pixel) {
  size_t index = 0;
  for (const int shift : {16, 8, 0}) {
    const int channel = (pixel >> shift) & 0xFF;
    const int digit = (channel + kChannelStep / 2) / kChannelStep;
    if (std::abs(channel - digit * kChannelStep) > kTolerance) return '?';
    index = index * 4 + digit;
  }
  return kSymbols[index];
}

CLSID FindEncoder(std::wstring_view mime_type) {
  UINT count = 0;
  UINT size = 0;
  Gdiplus::GetImageEncodersSize(&count, &size);
  // The size is in bytes and covers the strings that GDI+ stores behind the array, so it can
  // exceed count entries. The extra element makes up for the rounding down.
  std::vector<Gdiplus::ImageCodecInfo> encoders(size / sizeof(Gdiplus::ImageCodecInfo) + 1);
  Gdiplus::GetImageEncoders(count, size, encoders.data());
  for (UINT i = 0; i < count; ++i) {
    if (encoders[i].MimeType == mime_type) return encoders[i].Clsid;
  }
  throw std::runtime_error{"no such image encoder"};
}

std::string Encode(const Picture& picture, std::wstring_view mime_type,
                   Gdiplus::PixelFormat format) {
  // GDI+ has to run before the first Bitmap is made.
  StartGdiplus();
  Gdiplus::Bitmap image(picture[0].size(), picture.size(), format);
  for (size_t y = 0; y < picture.size(); ++y) {
    for (size_t x = 0; x < picture[y].size(); ++x) image.SetPixel(x, y, PixelOf(picture[y][x]));
  }
  const ComPtr<IStream> stream = MakeMemoryStream({});
  const CLSID encoder = FindEncoder(mime_type);
  if (image.Save(stream.get(), &encoder, nullptr) != Gdiplus::Ok) {
    throw std::runtime_error{"the picture cannot be encoded"};
  }
  // Saving leaves the position behind the written data, so it goes back to the start for reading.
  stream->Seek({}, STREAM_SEEK_SET, nullptr);
  return ReadStream(*stream);
}

}  // namespace

uint32_t PixelOf(char symbol) {
  const size_t index = kSymbols.find(symbol);
  if (index == kSymbols.npos) throw std::invalid_argument{"the symbol has no colour"};
  // Without this, '.' would come out as opaque black.
  if (index == 0) return 0;
  // One multiplication scales all three channels, as 3 * 85 = 255 cannot carry into the next. For
  // 'k', 0x000203 becomes 0x00AAFF.
  return 0xFF000000 | ((index / 16 << 16) | (index / 4 % 4 << 8) | index % 4) * kChannelStep;
}

COLORREF ColorOf(char symbol) { return Gdiplus::Color{PixelOf(symbol)}.ToCOLORREF(); }

std::string MarkupColorOf(char symbol) {
  // The sizeof includes the terminating zero, so six digits fit exactly.
  char text[sizeof("rrggbb")];
  std::snprintf(text, sizeof(text), "%06x", PixelOf(symbol) & 0xFFFFFF);
  return text;
}

std::string EncodePng(const Picture& picture) {
  return Encode(picture, L"image/png", PixelFormat32bppARGB);
}

std::string EncodeJpg(const Picture& picture) {
  return Encode(picture, L"image/jpeg", PixelFormat24bppRGB);
}

Picture Enlarge(const Picture& picture, int factor) {
  Picture large;
  for (const std::string& row : picture) {
    std::string large_row;
    for (const char symbol : row) large_row.append(factor, symbol);
    large.insert(large.end(), factor, large_row);
  }
  return large;
}

Canvas::Canvas(const Picture& picture) : Canvas(picture[0].size(), picture.size()) {
  for (int y = 0; y < height(); ++y) {
    for (int x = 0; x < width(); ++x) SetPixel(x, y, PixelOf(picture[y][x]));
  }
}

Picture Canvas::Read(int step) const { return ReadPicture(*this, step); }

Picture ReadPicture(const CTgBitmap& bitmap, int step) {
  Picture picture;
  // The step must be at least 1, or the loop would not end. With step 4 and a height of 8, rows 2
  // and 6 are read.
  for (int y = step / 2; y < bitmap.height(); y += step) {
    std::string& row = picture.emplace_back();
    for (int x = step / 2; x < bitmap.width(); x += step) row += SymbolOf(bitmap.GetPixel(x, y));
  }
  return picture;
}

}  // namespace test
