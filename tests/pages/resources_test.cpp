/*
 * Checks the images and scripts that are looked up by name in flowpane.dll, without running its
 * code. The image test walks the table from AllArt, decodes each entry through GDI+ and compares
 * its size and its frames' pixels with what the table says. The script test looks at the raw bytes
 * alone: the UTF-8 mark, and whether the text decodes. Both get their bytes from FindInModule,
 * whose empty result for a DLL that does not load makes either test fail.
 */
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <shlwapi.h>

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/scope_exit.h"
#include "common/win/com_ptr.h"
#include "common/win/handles.h"
#include "pagehost/lm_resource.h"
#include "tests/support/stage.h"

namespace {

// The expected size of one image resource. Width and height are those of a single frame; frames
// lie side by side, so btn_calc_netspeed, at 82 wide with 3 frames, has to be a bitmap 246 pixels
// wide and 26 high.
struct Art {
  std::wstring name;
  int width;
  int height;
  int frames = 1;
};

std::vector<Art> AllArt() {
  std::vector<Art> art = {{L"nettab_header_internet_dial", 222, 182},
                          {L"nettab_header_internet_progress", 196, 196},
                          {L"nettab_header_internet_pointer", 4, 88},
                          {L"nettab_header_internet_board", 102, 102},
                          {L"nettab_header_video_dial", 220, 200},
                          {L"nettab_header_video_progress", 220, 200},
                          {L"nettab_header_video_pointer", 48, 48},
                          {L"nettab_header_download_dial", 222, 194},
                          {L"nettab_header_download_progress", 210, 168},
                          {L"nettab_header_game_dial", 230, 186},
                          {L"nettab_header_game_progress", 230, 186},
                          {L"btn_calc_netspeed", 82, 26, 3},
                          {L"nettab_feedback", 22, 28, 3},
                          {L"nettab_close_btn", 22, 28, 3},
                          {L"nettab_toolboxbtn", 20, 20, 3},
                          {L"nettab_pelmora_logo", 18, 16},
                          {L"nettab_list_loading", 120, 90, 20},
                          {L"nettab_net_off_bg", 310, 465},
                          {L"nettab_net_off_icon", 230, 125},
                          {L"nettab_net_off_txt", 194, 19},
                          {L"nettab_net_off_txt_bg", 310, 156},
                          {L"weather_tip_loading_img", 20, 20},
                          {L"nettab_system_soft_icon", 32, 32},
                          {L"nettab_other_soft_icon", 32, 32},
                          {L"nettab_defaul_icon", 32, 32},
                          {L"netopt_process_defualt_icon", 32, 32},
                          {L"nettab_img_logo_protected", 14, 14},
                          {L"nettab_limit", 48, 16, 3},
                          {L"nettab_limiting", 48, 16, 3},
                          {L"nettab_sw_up2", 6, 7},
                          {L"nettab_sw_down2", 6, 7},
                          {L"nettab_img_close_btn", 12, 12, 3},
                          {L"nettab_unfold", 10, 10, 3},
                          {L"nettab_fold", 10, 10, 3},
                          {L"nettab_limit_tip_bg", 328, 104},
                          {L"nettab_limit_tip_drag_bar", 14, 20}};
  // The four modes share these five pieces at the same sizes, so they are built from the mode's
  // name, as in nettab_header_video_logo. The dials, progress rings and pointers differ in size or
  // are not there for every mode, and so are listed singly above.
  for (const std::wstring mode : {L"internet", L"video", L"game", L"download"}) {
    const std::wstring prefix = L"nettab_header_" + mode;
    art.insert(art.end(), {{prefix + L"_bg", 310, 240},
                           {prefix + L"_logo", 24, 24},
                           {prefix + L"_normal_tab", 50, 28},
                           {prefix + L"_hover_tab", 58, 28},
                           {prefix + L"_select_tab", 74, 28}});
  }
  return art;
}

// In flowpane.dll as it is shipped.
std::string_view FindInModule(const std::wstring& name) {
  // Loaded on the first call and kept until the process exits, so that the views returned stay
  // valid after the call. As a data file the DLL is only mapped: its DllMain does not run and its
  // imports are not resolved.
  static const UniqueModule module{
      LoadLibraryExW(test::StagePath(L"flowpane.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)};
  return module ? LoadLmResource(module.get(), name) : std::string_view{};
}

using Pixels = std::vector<Gdiplus::ARGB>;

// The pixels of one frame, row by row. For frame 2 of an image 82 wide, x runs from 164 to 245 in
// the bitmap. The caller asserts the bitmap's size first, which keeps these positions inside it.
Pixels ReadFrame(Gdiplus::Bitmap& image, const Art& art, int frame) {
  Pixels pixels;
  for (int y = 0; y < art.height; ++y) {
    for (int x = 0; x < art.width; ++x) {
      Gdiplus::Color colour;
      image.GetPixel(frame * art.width + x, y, &colour);
      pixels.push_back(colour.GetValue());
    }
  }
  return pixels;
}

// A missing image, a wrong format or a wrong size ends the test at once, as the pixels could not
// be read sensibly after that. A blank or repeated frame is only noted, and the rest are still
// looked at.
TEST(PageResources, EveryImageHasItsSizeAndNoFrameIsBlankOrRepeated) {
  ULONG_PTR token = 0;
  const Gdiplus::GdiplusStartupInput input;
  ASSERT_EQ(Gdiplus::GdiplusStartup(&token, &input, nullptr), Gdiplus::Ok);
  // Runs on an early return from a failed ASSERT too. The bitmaps live inside the loop, so they
  // are gone before GDI+ shuts down, as it requires.
  const ScopeExit shut_down{[&] { Gdiplus::GdiplusShutdown(token); }};

  // Shared by all images, so a frame that repeats one of another image is found as well as one
  // repeated within its own strip.
  std::set<Pixels> seen;
  for (const Art& art : AllArt()) {
    SCOPED_TRACE(testing::PrintToString(art.name));
    const std::string_view bytes = FindInModule(art.name);
    // The background is the one JPEG, known by its first two bytes; the others have to be PNG. An
    // empty view starts with neither.
    ASSERT_TRUE(bytes.starts_with(art.name == L"nettab_net_off_bg" ? "\xFF\xD8" : "\x89PNG"));
    // Declared before the bitmap, and so released after it: GDI+ may go on reading from the stream
    // for as long as the bitmap lives.
    const ComPtr<IStream> stream{SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()),
                                                   static_cast<UINT>(bytes.size()))};
    Gdiplus::Bitmap image{stream.get()};
    ASSERT_EQ(static_cast<int>(image.GetWidth()), art.width * art.frames);
    ASSERT_EQ(static_cast<int>(image.GetHeight()), art.height);
    for (int frame = 0; frame < art.frames; ++frame) {
      const Pixels pixels = ReadFrame(image, art, frame);
      // Blank means that every pixel equals the first, whatever that colour is, transparent or
      // not.
      EXPECT_TRUE(pixels != Pixels(pixels.size(), pixels[0])) << frame;
      EXPECT_TRUE(seen.insert(pixels).second) << frame;
    }
  }
}

TEST(PageResources, ScriptsAreMarkedUtf8ButForOneInGbk) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  for (const std::wstring name :
       {L"MAINPANEL", L"SVGUTIL", L"TWEEN", L"UTIL", L"HEADER", L"BODY", L"NETOFF", L"API",
        L"TEMPLATE_RENDER", L"BODY_LISTWND", L"LIMIT_SPEED_TIP"}) {
    SCOPED_TRACE(testing::PrintToString(name));
    constexpr UINT kGbk = 936;
    const bool utf8 = name != L"TWEEN";
    const std::string_view bytes = FindInModule(L"NETTAB_" + name);
    // Works both ways: TWEEN must not have the mark, and the others must.
    EXPECT_EQ(bytes.starts_with(kMark), utf8);
    // With no output buffer the call returns the length needed, and with MB_ERR_INVALID_CHARS it
    // returns 0 for bytes that are not valid in the code page. An empty view gives 0 as well,
    // which is what catches a missing TWEEN, since having no mark is right for it.
    EXPECT_GT(MultiByteToWideChar(utf8 ? CP_UTF8 : kGbk, MB_ERR_INVALID_CHARS, bytes.data(),
                                  static_cast<int>(bytes.size()), nullptr, 0),
              0);
  }
}

}  // namespace
