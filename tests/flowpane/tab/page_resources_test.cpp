/*
 * Asks the panel's resource handler for addresses of three schemes, partr1es, noexeicobig and res,
 * with the fixture itself as the sink that gathers the bytes. Images are decoded and compared
 * pixel by pixel, so a test states colours and does not depend on the exact encoding. The icon
 * tests build their own modules by writing icon resources into copies of a library on the stage.
 */
#include <array>
#include <optional>
#include <vector>

#include "common/bytes.h"
#include "common/win/gdi_plus.h"
#include "tests/flowpane/support/panel_fixture.h"
#include "tests/support/planted_files.h"
#include "tests/support/resource_counts.h"
#include "tests/support/stage.h"

namespace test {
namespace {

constexpr uint32_t kIconColour = 0x336699;

class PageResources : public PanelFixture, private ILmResourceSink {
 protected:
  void SetUp() override { Create(); }

  // Nothing when the address is not served.
  std::optional<std::string> Fetch(const std::wstring& url) {
    // Without this, a file would be appended to the bytes of the one fetched before.
    bytes_.clear();
    YLmWin* context = panel;
    if (Tab::ResourceHandler(nullptr, nullptr, context, nullptr, url.c_str(), this) != kLmServed) {
      // Kept apart from an empty string, which means that the address was served with no bytes, as
      // for the absent executable below.
      return std::nullopt;
    }
    return bytes_;
  }

 private:
  void Write(const void* bytes, uint32_t size) override {
    bytes_.append(static_cast<const char*>(bytes), size);
  }

  std::string bytes_;
};

using Rows = std::vector<std::vector<uint32_t>>;

// No rows when the address was not served, or when the bytes are no bitmap or can't be decoded.
Rows ColoursOf(const std::optional<std::string>& file) {
  const auto image = file && file->starts_with("BM") ? DecodeImage(*file) : nullptr;
  if (!image) return {};
  Rows rows(image->GetHeight());
  for (int y = 0; y < std::ssize(rows); ++y) {
    for (int x = 0; x < static_cast<int>(image->GetWidth()); ++x) {
      Gdiplus::Color colour;
      image->GetPixel(x, y, &colour);
      // Leaves the alpha out, so icons of 24 and 32 bits compare equal.
      rows[y].push_back(colour.GetValue() & 0xFFFFFF);
    }
  }
  return rows;
}

// A module with one icon of one colour, whose directory claims `count` entries.
std::wstring MakeModuleWithIcon(const std::wstring& name, uint16_t bits, uint16_t count) {
  constexpr int kSize = 32;
  constexpr uint16_t kIconId = 9;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = kSize;
  // An icon's header counts the rows of the colours and of the mask together, 64 for an icon of
  // 32.
  header.biHeight = 2 * kSize;
  header.biPlanes = 1;
  header.biBitCount = bits;
  std::string icon{BytesOf(header)};
  for (int i = 0; i < kSize * kSize; ++i) {
    // In memory the pixel is 99 66 33 FF. At 24 bits the first three bytes are kept; a row is then
    // 96 bytes, a multiple of four, and needs no padding.
    icon += BytesOf(0xFF000000 | kIconColour).substr(0, bits / 8);
  }
  // One mask bit for each pixel, 128 bytes; zero means opaque.
  icon.append(kSize * kSize / 8, '\0');
  // The directory and its entry as 16-bit words. The icon's size takes two of them and fits in the
  // low one: 40 + 4096 + 128 = 4264 at 32 bits.
  std::array<uint16_t, 10> directory{0, 1,      count, MAKEWORD(kSize, kSize),
                                     0, 1,      bits,  static_cast<uint16_t>(icon.size()),
                                     0, kIconId};

  const std::wstring path = CopyStageFile(L"yfloatres.dll", name);
  const HANDLE update = BeginUpdateResourceW(path.c_str(), FALSE);
  UpdateResourceW(update, RT_ICON, MAKEINTRESOURCEW(kIconId), 0, icon.data(), icon.size());
  UpdateResourceW(update, RT_GROUP_ICON, L"MAIN", 0, directory.data(), sizeof directory);
  EXPECT_TRUE(EndUpdateResourceW(update, FALSE));
  return path;
}

TEST_F(PageResources, CutsRectanglesOutOfImages) {
  // The numbers are left, top, width and height. 1_1_2_1 takes two pixels from the second row, 5
  // and 6. Blank parts are skipped and a fifth number is ignored. A negative start cuts the
  // rectangle: -1 with width 3 leaves columns 0 and 1. Past the right edge the pixels are 0.
  const std::pair<const wchar_t*, Rows> cases[] = {
      {L"0_0_-1_-1__grid.png", {{1, 2, 3}, {4, 5, 6}}},
      {L"1_1_2_1__GRID.a.b", {{5, 6}}},
      {L" _1_ 0_1_2_7 __grid.png", {{2}, {5}}},
      {L"2__grid.png", {{3}, {6}}},
      {L"-1_-5_3_6__grid.png", {{1, 2}}},
      {L"2_1_2_1__grid.png", {{6, 0}}},
      {L"xgrid.png", {{1, 2, 3}, {4, 5, 6}}},
  };
  for (const auto& [crop, rows] : cases) {
    EXPECT_EQ(ColoursOf(Fetch(std::wstring{L"partr1es:///"} + crop)), rows) << WideToUtf8(crop);
  }
  // Each is refused as a whole. In the last one, left plus width would overflow a 32-bit int.
  for (const wchar_t* crop :
       {L"", L"0_0_1_1__grid", L"0_0_1_1__absent.png", L"0_0_1_1__nettab_mainpanel.svg",
        L"0_0_0_1__grid.png", L"9_0__grid.png", L"2_0_-1_1__grid.png", L"0_0_60000_60000__grid.png",
        L"2147483647_0_2147483647_1__grid.png"}) {
    EXPECT_FALSE(Fetch(std::wstring{L"partr1es:///"} + crop)) << WideToUtf8(crop);
  }
}

TEST_F(PageResources, ServesTheIconsOfExecutables) {
  const std::wstring scheme = L"noexeicobig:///";
  const Rows icon(32, std::vector(32, kIconColour));
  const std::wstring with_alpha = scheme + MakeModuleWithIcon(L"alpha.dll", 32, 1);
  EXPECT_EQ(ColoursOf(Fetch(with_alpha)), icon);
  EXPECT_EQ(ColoursOf(Fetch(scheme + MakeModuleWithIcon(L"opaque.dll", 24, 1))), icon);
  EXPECT_EQ(ColoursOf(Fetch(scheme + MakeModuleWithIcon(L"lying.dll", 32, 0xFFFF))), icon);
  EXPECT_EQ(Fetch(scheme + StagePath(L"yfloatres.dll")), "default icon");
  EXPECT_EQ(Fetch(scheme + StagePath(L"absent.exe")), "");

  // Counted after the first fetches, so that what is set up once is not taken for a leak.
  const int gdi_objects = CountGdiObjects();
  for (int i = 0; i < 5; ++i) Fetch(with_alpha);
  EXPECT_EQ(CountGdiObjects(), gdi_objects);
  DeleteStageFile(L"alpha.dll");
}

// Mapped for its resources: a library loaded as code would be listed among the host's modules.
TEST_F(PageResources, FallsBackToTheSuitesLibraryWithoutRunningIt) {
  EXPECT_EQ(Fetch(L"res:///netopt_process_defualt_icon.png"), "default icon");
  EXPECT_THAT(Fetch(L"res:///float_ball.png"), testing::Optional(StartsWith("\x89PNG")));
  EXPECT_FALSE(Fetch(L"res:///absent.png"));
  EXPECT_FALSE(Fetch(L"other:///float_ball.png"));
  EXPECT_FALSE(GetModuleHandleW(L"yfloatres.dll"));
}

TEST_F(PageResources, LeaveALibraryOfThatNameElsewhereAlone) {
  // With the stage's copy gone the address must go unserved, although a library of that name
  // stands elsewhere.
  DeleteStageFile(L"yfloatres.dll");
  const PlantedFiles planted{{L"yfloatres.dll"}, {}};
  EXPECT_FALSE(Fetch(L"res:///float_ball.png"));
  EXPECT_THAT(planted.Marks(), testing::IsEmpty());
}

}  // namespace
}  // namespace test
