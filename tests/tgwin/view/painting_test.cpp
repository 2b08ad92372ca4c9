/*
 * Checks what a view draws and when: the order of frame, parts and border, partial redraws,
 * layered output and the shadow, together with the version and composition logic for glass. Most
 * tests render through Print and compare the pixels as rows of symbols, one symbol for each
 * colour. The on_output hook looks into the view's bitmap just before it is put out, which also
 * shows how often that happens.
 */
#include <gtest/gtest.h>

#include "tests/support/waiting.h"
#include "tests/tgwin/support/fake_resources.h"
#include "tests/tgwin/support/test_view.h"
#include "tgwin/view/glass.h"
#include "tgwin/windowing/native_window.h"

namespace {

using test::MarkupColorOf;
using test::Picture;
using test::TestView;

// The tag is passed with its attributes but without brackets. The result closes itself, so it
// suits elements that have no content.
std::string Colored(const std::string& start_tag, char symbol) {
  return '<' + start_tag + " crbg='" + MarkupColorOf(symbol) + "'/>";
}

TEST(ViewPaintingTest, TheFrameLiesUnderThePartsAndTheBorderOverThem) {
  const std::string color = MarkupColorOf('f');
  // A gradation from a colour to the same colour is a flat fill, so the frame can be recognised by
  // one symbol.
  test::AddSkins("<gradation name='frame' from='" + color + "' to='" + color + "'/>");
  TestView view;
  view.options().border = false;
  view.Load("width='3' height='4' frame='frame'",
            Colored("header height='1'", 'h') + Colored("footer height='1'", 't') + "<body>" +
                Colored("text pos='1,0,2,1'", 'b') + "</body>");
  view.Create(nullptr);
  // Header and footer cover rows 0 and 3. The body leaves the frame visible in rows 1 and 2 except
  // at its one-pixel text, which stands at column 1 of the body's first row.
  EXPECT_EQ(view.Print().Read(), (Picture{"hhh", "fbf", "fff", "ttt"}));
  view.LoadLayoutXml("broken");
  EXPECT_EQ(view.Print().Read(), Picture(4, "fff"));

  const std::string white = Colored("body", '#');
  // The '?' pixels are where the border has replaced the body's white. The same body in a child
  // view, below, keeps all of its pixels.
  EXPECT_EQ(TestView("width='9' height='9'", white).Print().Read(),
            (Picture{"###???###", "##?###?##", "#?#####?#", "?#######?", "?#######?", "?#######?",
                     "#?#####?#", "##?###?##", "###???###"}));
  TestView child{"width='9' height='9' child='1'", white, view.window()};
  EXPECT_EQ(child.Print().Read(), Picture(9, "#########"));
}

TEST(ViewPaintingTest, OnlyWhatWasAskedForIsPaintedAgain) {
  TestView view;
  view.options().border = false;
  view.Load("width='4' height='1'", "<body>" + Colored("text id='1' pos='0,0,1,1'", 'a') +
                                        Colored("text id='2' pos='1,0,3,1'", 'a') +
                                        Colored("text id='3' pos='3,0,4,1'", 'a') + "</body>");
  view.Create(nullptr);
  EXPECT_EQ(view.Print().Read(), Picture{"aaaa"});
  for (const int id : {1, 2, 3}) view.FindItem(id)->SetAttribute("crbg", MarkupColorOf('b'), true);
  // Changing the attribute this way requests no redraw, so the picture is still the old one.
  EXPECT_EQ(view.Print().Read(), Picture{"aaaa"});
  // The rectangle is in the view's coordinates and covers the right half of control 2, which spans
  // columns 1 and 2. Together with control 1 that renews columns 0 and 2, hence "baba".
  view.FindItem(2)->NotifyRedraw({2, 0, 3, 1});
  view.FindItem(1)->Redraw();
  EXPECT_EQ(view.Print().Read(), Picture{"baba"});

  // The same size again: a full redraw into the same bitmap.
  std::vector<HDC> buffers;
  view.on_output = [&](CTgBitmap& picture) { buffers.push_back(picture.dc()); };
  view.Send(WM_PAINT);
  view.FindItem(3)->SetRect({});
  // The size is unchanged, but the whole view has to be drawn again. Column 3 becomes empty
  // because its control has no area any more.
  view.Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(4, 1));
  view.Send(WM_PAINT);
  EXPECT_EQ(view.Print().Read(), Picture{"bbb."});
  // Equal device contexts mean that the bitmap was kept, and the count shows that nothing was put
  // out more than twice.
  EXPECT_EQ(buffers, std::vector(2, buffers.at(0)));
}

TEST(ViewPaintingTest, ALayeredViewIsPaintedWhenFirstShownAndDoesNotPileUpAlpha) {
  test::AddStyles("<class name='half' bggdiplus='1' alphabg='128' crbg='ffffff'/>");
  TestView view{"width='40' height='40' layered='1'",
                "<body><text id='1' class='half' pos='0,0,-0,-0'/></body>"};
  // The view answers this message with 1 if it is layered and with 0 if not.
  EXPECT_EQ(view.Send(0x81F8), 1);
  EXPECT_EQ(TestView("", "").Send(0x81F8), 0);
  std::vector<int> alphas;
  // The top byte of the pixel is its alpha.
  view.on_output = [&](CTgBitmap& picture) { alphas.push_back(picture.GetPixel(20, 20) >> 24); };

  for (int i = 0; i < 2; ++i) view.Send(WM_SHOWWINDOW, TRUE);
  // Two show messages lead to a single output, since the first one has already painted the view.
  EXPECT_EQ(alphas, std::vector{128});
  view.FindItem(1)->Redraw();
  view.Send(WM_PAINT);
  // Drawing half-transparent white over the previous picture would raise the alpha from 128 to
  // about 192. It stays at 128 only if the old pixels are cleared first.
  EXPECT_EQ(alphas, (std::vector{128, 128}));
}

TEST(ViewPaintingTest, ChangesReachTheScreenAndTheShadowAppearsWithTheFirstPaint) {
  TestView view{"width='40' height='40'",
                "<body>" + Colored("text id='1' pos='0,0,-0,-0'", 'a') + "</body>"};
  const auto shows = [&](char symbol) {
    return test::WaitUntil(
        [&] { return GetPixel(WindowDc{view.window()}.get(), 20, 20) == test::ColorOf(symbol); });
  };
  MoveWindow(view.window(), 50, 60, 40, 40, FALSE);
  EXPECT_FALSE(view.shadow().shown());
  ShowWindow(view.window(), SW_SHOW);
  EXPECT_TRUE(shows('a'));
  EXPECT_TRUE(IsWindowVisible(view.shadow().window()));
  // The shadow reaches four pixels beyond the window on each side: 50 - 4 = 46, 60 - 4 = 56 and 40
  // + 8 = 48.
  EXPECT_EQ(TgWindowRect(view.shadow().window()), TgRectAt(46, 56, 48, 48));
  view.SetItemAttribute(1, "crbg", MarkupColorOf('b'));
  // No paint message is sent by hand here; the change of the attribute has to bring about the
  // drawing itself.
  EXPECT_TRUE(shows('b'));
}

TEST(GlassTest, KnowsNoVersionAfterWindows8) {
  const struct {
    VersionNumbers reported;
    bool workstation;
    int version_class;
  } cases[] = {{{5, 1}, true, 6},  {{6, 0}, true, 7},  {{6, 1}, true, 8}, {{6, 1}, false, 9},
               {{6, 2}, true, 10}, {{6, 2}, false, 0}, {{6, 3}, true, 0}, {{10, 0}, true, 0}};
  for (const auto& [reported, workstation, version_class] : cases) {
    // The {10, 0} passed along with the reported numbers has no influence: 6.1 still gives 8 on a
    // workstation and 9 otherwise. From 6.2 without the workstation flag onwards the answer is 0.
    EXPECT_EQ(TgClassifyReportedVersion({VER_PLATFORM_WIN32_NT, workstation, reported, {10, 0}}),
              version_class);
  }
  EXPECT_EQ(TgClassifyReportedVersion({VER_PLATFORM_WIN32_WINDOWS, true, {4, 90, 0x045A0000}, {}}),
            2);
}

TEST(GlassTest, OnlyAGlassViewTradesItsLayerForComposition) {
  EXPECT_TRUE(LoadDwmApi());
  for (const bool glass : {false, true}) {
    TestView view{"width='40' height='40' layered='1'", ""};
    view.options().glass = glass;

    // Starts from the opposite of what the composition calls for.
    const bool composed = TgIsCompositionEnabled();
    // With composition on, the view starts layered and only a glass view must lose the style. With
    // it off, the style is removed first, and only the glass view must get it back. In both cases
    // a view without glass stays as it was.
    if (!composed) TgModifyStyle(view.window(), GWL_EXSTYLE, 0, WS_EX_LAYERED);
    view.Send(WM_DWMCOMPOSITIONCHANGED);
    EXPECT_EQ(TgHasExtendedStyle(view.window(), WS_EX_LAYERED), composed != glass);
  }
}

}  // namespace
