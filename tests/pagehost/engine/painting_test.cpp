#include "common/text.h"
#include "common/win/gdi.h"
#include "common/win/gdi_plus.h"
#include "tests/pagehost/test_page.h"
#include "tests/support/stage.h"
#include "tests/support/waiting.h"

namespace {

using test::Lines;
using testing::AllOf;
using testing::ElementsAre;
using testing::Gt;
using testing::IsEmpty;
using testing::Lt;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;

// Writes a picture of 32 by 16 pixels, red on the left and `right` on the right.
std::wstring WritePicture(const std::wstring& name, const wchar_t* encoder, uint32_t right) {
  StartGdiplus();
  Gdiplus::Bitmap bitmap{32, 16, PixelFormat32bppARGB};
  for (int at = 0; at < 32 * 16; ++at) {
    bitmap.SetPixel(at % 32, at / 32, at % 32 < 16 ? 0xFFFF0000 : right);
  }
  CLSID id;
  CLSIDFromString(encoder, &id);
  const std::wstring path = test::StagePath(name);
  EXPECT_EQ(bitmap.Save(path.c_str(), &id, nullptr), Gdiplus::Ok);
  return path;
}

constexpr wchar_t kBmp[] = L"{557cf400-1a04-11d3-9a73-0000f81ef32e}";
constexpr wchar_t kJpeg[] = L"{557cf401-1a04-11d3-9a73-0000f81ef32e}";
constexpr wchar_t kPng[] = L"{557cf406-1a04-11d3-9a73-0000f81ef32e}";

class Painting : public testing::Test {
 protected:
  void SetUp() override { page.Open(); }

  // Shows these nodes in place of the ones before.
  void Show(const std::string& nodes) {
    EXPECT_THAT(page.Run(R"(if ($("all")) $("all").remove()
                            Build(["g", {id = "all"}, )" +
                         nodes + "])"),
                IsEmpty());
  }

  test::TestPage page;
};

TEST_F(Painting, DrawsShapesImagesAndClips) {
  WritePicture(L"two.png", kPng, 0x800000FF);
  page.resources[L"two.png"] = test::ReadStageFile(L"two.png");
  struct Probe {
    int x, y;
    uint32_t colour;
  };
  const struct {
    const char* nodes;
    std::vector<Probe> probes;
  } cases[] = {
      {R"(["g", {"translate-x": 10, "translate-y": "20"},
              ["rect", {x = 1, width = 5, height = 5, fill = "#f00"}]])",
       {{11, 20, kRed}, {15, 24, kRed}, {10, 20, kWhite}, {16, 24, kWhite}, {15, 25, kWhite}}},
      {R"x(["rect", {width = 9, height = 9, style = "fill: RGB(0,0,255);"}],
           ["rect", {width = 5, height = 9, fill = "none"}],
           ["g", {visibility = "hidden"}, ["rect", {width = 9, height = 9, visibility = "inherit"}]])x",
       {{2, 2, kBlue}}},
      {R"(["g", {opacity = 0.5}, ["rect", {width = 9, height = 9, "fill-opacity": 0.4}]])",
       {{2, 2, 0xCCCCCC}}},
      {R"x(["rect", {x = 48, width = 4, height = 30, transform = "rotate(90,50,50)"}])x",
       {{85, 50, kBlack}, {50, 15, kWhite}, {15, 50, kWhite}}},
      {R"(["rect", {width = 40, height = 40, rx = 20}])", {{20, 20, kBlack}, {3, 3, kWhite}}},
      {R"(["path", {d = "m10,10 h20 v20 h-20 z M15,15 V25 H25 L25,15"}])",
       {{12, 12, kBlack}, {20, 20, kWhite}, {31, 12, kWhite}}},
      {R"x(["clipPath", {id = "c"}, ["rect", {width = 10, height = 10}]],
           ["g", {"translate-x": 50, "clip-path": "url(#c)"}, ["rect", {x = -20, width = 90, height = 90}]])x",
       {{50, 0, kBlack}, {59, 9, kBlack}, {49, 5, kWhite}, {60, 5, kWhite}, {55, 10, kWhite}}},
      // Clockwise from the top: a quarter, then three quarters.
      {R"x(["clipPath", {id = "c"}, ["path", {d = "M50,0 A50,50 1 0,1 100,50 L50,50 "}]],
           ["rect", {width = 100, height = 100, "clip-path": "url(#c)"}])x",
       {{80, 20, kBlack}, {92, 8, kWhite}, {70, 70, kWhite}, {30, 30, kWhite}}},
      {R"x(["clipPath", {id = "c"}, ["path", {d = "M50,0 A50,50 1 1,1 0,50 L50,50 "}]],
           ["rect", {width = 100, height = 100, "clip-path": "url(#c)"}])x",
       {{80, 20, kBlack}, {20, 80, kBlack}, {8, 92, kWhite}, {30, 30, kWhite}}},
      {R"x(["clipPath", {id = "c"}, ["path", {d = "M50,0 A50,50 1 0,1 50,0 L50,50 "}]],
           ["rect", {width = 100, height = 100, "clip-path": "url(#c)"}])x",
       {{50, 20, kWhite}, {80, 50, kWhite}}},
      {R"(["image", {x = 4, y = 2, "xlink:href": "two.png"}])",
       {{19, 2, kRed}, {20, 17, 0x7F7FFF}, {36, 2, kWhite}, {3, 2, kWhite}}},
      {R"(["image", {width = 128, height = 8, "xlink:href": "two.png"}])",
       {{0, 0, kRed}, {60, 7, kRed}, {127, 7, 0x7F7FFF}, {60, 8, kWhite}}},
      {R"x(["image", {"xlink:href": "two.png", transform = "translate(50,50) rotate(90)"}])x",
       {{42, 55, kRed}, {42, 75, 0x7F7FFF}, {55, 55, kWhite}}},
      {R"x(["rect", {x = 1e30, y = "-1e999", width = 1e30, height = -4, transform = "rotate(1e9"}],
           ["path", {d = "M0,0 A1e-40,1e-40 0 1,1 0,1e-30 Q"}], ["path", {d = "L5"}], ["path", {}])x",
       {{5, 5, kWhite}}},
  };
  for (const auto& [nodes, probes] : cases) {
    Show(nodes);
    for (const auto& [x, y, colour] : probes) {
      EXPECT_EQ(page.PixelAt(x, y), colour) << x << ',' << y << " of " << nodes;
    }
  }
}

TEST_F(Painting, SmoothsSlantedEdges) {
  Show(R"(["path", {d = "M0,0 L40,40 L0,40"}])");
  EXPECT_THAT(page.PixelAt(20, 20) & 0xFF, AllOf(Gt(0x70u), Lt(0x90u)));
}

TEST_F(Painting, ReadsEachImageFormatFromFiles) {
  for (const auto& [name, encoder] :
       {std::pair{L"a.png", kPng}, {L"a.jpg", kJpeg}, {L"a.bmp", kBmp}}) {
    std::string path = WideToUtf8(WritePicture(name, encoder, 0xFF0000FF));
    std::ranges::replace(path, '\\', '/');
    Show(R"(["image", {"xlink:href": "file:///)" + path + "\"}]");
    EXPECT_EQ(page.PixelAt(4, 8) & 0xF0F0F0, 0xF00000u) << path;
    EXPECT_EQ(page.PixelAt(28, 8) & 0xF0F0F0, 0x0000F0u) << path;
  }
}

TEST_F(Painting, FetchesAndReportsABadImageOnce) {
  page.resources[L"corrupt.png"] = "\x89PNG and no more";
  page.history.clear();
  for (int round = 0; round < 2; ++round) {
    Show(R"(["image", {"xlink:href": "corrupt.png"}], ["image", {"xlink:href": "gone.png"}],
            ["rect", {width = 5, height = 5}])");
    EXPECT_EQ(page.PixelAt(2, 2), kBlack);
    EXPECT_EQ(
        page.TakeOutput(),
        (round == 0 ? Lines{"test:///blank corrupt.png", "test:///blank gone.png"} : Lines{}));
  }
  EXPECT_THAT(page.history, ElementsAre(L"corrupt.png", L"gone.png"));
}

TEST_F(Painting, PlacesMeasuresAndShortensText) {
  const auto ink = [&](const std::string& more) {
    Show(R"(["text", {id = "t", x = 100, y = 50, style = "font-size:20px;font-family:微软雅黑;)" +
         more + R"("}, "HH", "HH"])");
    return page.InkBounds();
  };
  const RECT start = ink("");
  const int width = std::stoi(page.Run(R"(print($("all").realTextSize().width))").at(0));
  EXPECT_NEAR(start.left, 101, 2);
  EXPECT_NEAR(start.right, 99 + width, 2);
  EXPECT_EQ(start.bottom, 43);
  EXPECT_EQ(ink("text-anchor:end").left, start.left - width);
  EXPECT_NEAR(ink("text-anchor:middle").left, start.left - width / 2, 1);
  EXPECT_EQ(ink("text-anchor:middle;width:80").left, ink("text-anchor:middle").left);
  EXPECT_THAT(ink("text-overflow:ellipsis;width:40").right, AllOf(Gt(120), Lt(141)));
}

TEST_F(Painting, RedrawsOnlyWhatHasChanged) {
  std::vector<std::array<LONG, 4>> painted;
  page.on_message = [&](UINT message, WPARAM, LPARAM, LRESULT&) {
    RECT area;
    if (message == WM_PAINT && GetUpdateRect(page.window(), &area, FALSE)) {
      painted.push_back({area.left, area.top, area.right, area.bottom});
    }
    return false;
  };
  const char* nodes = R"(["text", {y = 99}, "same"], ["rect", {id = "r", width = 9, height = 9}],
                         ["rect", {id = "s", width = 4, height = 4, fill = "#f00"}])";
  Show(nodes);
  test::PumpFor(100);
  painted.clear();

  Show(nodes);
  test::PumpFor(50);
  EXPECT_THAT(painted, IsEmpty());

  page.Run(R"($("r").appendTo($("all")))");
  EXPECT_EQ(page.PixelAt(2, 2), kBlack);
  painted.clear();
  page.Run(R"($("r").attr({x = 20}))");
  EXPECT_EQ(page.PixelAt(2, 2), kRed);
  EXPECT_EQ(page.PixelAt(6, 6), kWhite);
  EXPECT_THAT(painted, ElementsAre(ElementsAre(0, 0, 29, 9)));
}

TEST_F(Painting, LeavesAloneWhatIsOutOfViewUntilItComesIn) {
  page.history.clear();
  Show(R"(["g", {id = "row", "translate-y": 900}, ["image", {"xlink:href": "far.png"}],
                                                  ["rect", {id = "r", width = 5, height = 5}]])");
  test::PumpMessages();
  page.Show(false);
  page.Run(R"($("r").attr({y = -890}); $("all").firstChild().firstChild().attr({y = -890}))");
  test::PumpMessages();
  EXPECT_THAT(page.history, IsEmpty());

  page.Show(true);
  EXPECT_EQ(page.PixelAt(2, 12), kBlack);
  EXPECT_THAT(page.history, ElementsAre(L"far.png"));
}

TEST(LayeredPage, ShowsItsPixelsOverWhatIsBehind) {
  test::TestPage page;
  page.Open(test::TestPage::kBlankUrl, WS_POPUP, WS_EX_LAYERED | WS_EX_TOOLWINDOW);
  page.Show(false);
  page.Run(R"(Build(["rect", {width = 50, height = 50, fill = "#f00"}]))");
  page.Move({300, 300, 400, 400}, false);
  page.Show(true);
  const auto on_screen = [](int x, int y) { return GetPixel(WindowDc{nullptr}.get(), x, y); };
  EXPECT_TRUE(test::WaitUntil([&] { return on_screen(320, 320) == RGB(255, 0, 0); }, 5000));
  EXPECT_EQ(on_screen(380, 380), on_screen(420, 420));
  page.Run(R"(svgRoot().firstChild().attr({fill = "#00f"}))");
  EXPECT_TRUE(test::WaitUntil([&] { return on_screen(320, 320) == RGB(0, 0, 255); }, 5000));
}

}  // namespace
