/*
 * Checks the layout, look and mouse handling of CTgRichText2Wnd inside a 200 by 100 host. Show
 * builds the control from markup and lays it out with a memory DC; the tests then read the
 * positions of its runs or send it mouse messages. Notices gather in the host as code and object
 * id, and Send takes them out, so its result also holds whatever was left there before the call.
 */
#include "tgwin/rich_text/rich_text2.h"

#include <gmock/gmock.h>

#include "tests/support/resource_counts.h"
#include "tests/tgwin/support/control_host.h"
#include "tests/tgwin/support/fake_resources.h"
#include "tgwin/pools/font_pool.h"
#include "tgwin/window/messages.h"

namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

// One on each line: an object that reports, one that reports and looks hovered, and a mute one.
constexpr char kThreeLines[] =
    "<text id='4' notifymsg='1'>first</text><break/>"
    "<text id='5' notifymsg='1' class='hot'>second</text><break/><text id='6'>third</text>";
// Lines are 20 high, start at the control's top of 10 and hold their text at the bottom, so these
// points lie 5 above the line ends at 30, 50 and 70.
constexpr POINT kFirst{15, 25}, kSecond{15, 45}, kThird{15, 65};

class RichText2 : public testing::Test, private ITgControlCreator {
 protected:
  RichText2() {
    test::AddStyles(
        "<class name='hot' crbg='0000ff' crbghover='00ff00' cursor='hand'/>"
        "<class name='top' textmode='20'/><class name='middle' textmode='24'/>"
        "<class name='plus' gdiplus='1' textmode='24' crtext='ffffff' font='4'/>"
        "<class name='roomy' x-margin='4' y-margin='2' linespacing='31'/>");
  }

  CTgRichText2Wnd& Show(const std::string& content, const std::string& attributes = "",
                        int width = 100) {
    host_.Build("<richtext2 id='1' pos='10,10,w" + std::to_string(width) + ",90' " + attributes +
                ">" + content + "</richtext2>");
    control().LayoutWithMemoryDc();
    return control();
  }

  CTgRichText2Wnd& control() { return host_.Find<CTgRichText2Wnd>(1); }
  // The index counts breaks too: in kThreeLines the second text is object 2. An object of another
  // kind makes the cast throw.
  const std::vector<CTgRichTextSubTextObj>& RunsOf(size_t index) {
    return dynamic_cast<CTgRichtextObj&>(*control().objects().at(index)).runs();
  }
  std::vector<DWORD> States() {
    std::vector<DWORD> states;
    for (const auto& object : control().objects()) {
      if (object->IsClass("text")) states.push_back(object->GetState());
    }
    return states;
  }
  std::vector<std::string> Send(UINT message, POINT point = {}) {
    control().SendMessage(message, 0, TgPackPoint(point));
    return host_.TakeNotices();
  }

  test::ControlHost host_{{200, 100}, this};

 private:
  std::unique_ptr<CTgWindow> CreateControl(std::string_view) override {
    return std::make_unique<CTgRichText2Wnd>();
  }
};

TEST_F(RichText2, TextBreaksInsideWordsAndIsLaidOutAgainWhenNeeded) {
  const SIZE letter = TgSizeOf(Show("<text>m</text>").ContentRect());
  const auto lengths = [&] {
    host_.Paint();
    std::vector<size_t> result;
    for (const auto& run : RunsOf(0)) result.push_back(run.text().size());
    return result;
  };
  // The capitalised element yields no object, so object 0 is the row of letters. They fill lines
  // of 12, 12 and 6, which end at 10 + 3 * 20 = 70.
  Show("<Text>no</Text><text>" + std::string(30, 'm') + "</text>", "", 12 * letter.cx + 1);
  EXPECT_THAT(lengths(), ElementsAre(12, 12, 6));
  EXPECT_EQ(control().ContentRect(), (RECT{10, 30 - letter.cy, 10 + 12 * letter.cx, 70}));

  control().objects()[0]->SetText(L"mmm");
  EXPECT_THAT(lengths(), ElementsAre(3));
  control().SetAttribute("pos", "10,10,12,90", false);
  EXPECT_THAT(lengths(), ElementsAre(1, 1, 1));
  EXPECT_EQ(control().ContentRect().right, 12);
}

TEST_F(RichText2, OffsetsBreaksAndAlignmentPlaceARun) {
  const int height = TgHeight(Show("<text>m</text>").ContentRect());
  const std::string text = "<text class='top'>i</text>";
  // An offset runs on into the following lines: 250 over a width of 100 gives two lines down and
  // 50 in, so 10 + 50 = 60 and 10 + 2 * 20 = 50. Without any width it costs one line, not an
  // endless number.
  const struct {
    std::string content;
    const char* attributes;
    int width;
    std::pair<int, int> corner;
  } cases[] = {
      {"<offset length='250'/>" + text, "", 100, {60, 50}},
      {"<offset length='70'/><offset length='40'/>" + text, "", 100, {20, 30}},
      {"<offset length='9'/><break/>" + text, "class='roomy'", 100, {14, 43}},
      {"<text>m</text>", "class='roomy'", 100, {14, 43 - height}},
      {"<text class='middle' adjust='-3'>m</text>", "", 100, {10, 7 + (20 - height) / 2}},
      {"<offset length='250'/>" + text, "", 0, {10, 30}},
  };
  for (const auto& [content, attributes, width, corner] : cases) {
    const size_t last = Show(content, attributes, width).objects().size() - 1;
    const RECT rect = RunsOf(last).at(0).GetIntRect();
    EXPECT_EQ((std::pair<int, int>{rect.left, rect.top}), corner) << content;
  }
}

TEST_F(RichText2, GdiAndGdiplusTextsShareALine) {
  Show("<text class='plus'>Hill</text><text class='hot'>side</text>", "class='roomy'");
  const TgFloatRect plus = RunsOf(0).at(0).GetRect();
  // The line starts at 10 + 2 = 12; the GDI+ box begins half a pixel higher and is half a pixel
  // taller than the height that is centred.
  EXPECT_EQ(plus.top, 11.5f + std::trunc((31 - (plus.height() - 0.5f)) / 2));
  EXPECT_EQ(RunsOf(1).at(0).GetRect().left, std::ceil(plus.right));

  const test::Canvas canvas = host_.Paint();
  EXPECT_EQ(test::BoundsOfColor(canvas, RGB(0, 0, 255)), RunsOf(1)[0].GetIntRect());
  EXPECT_LT(test::BoundsOfInk(canvas).left, plus.left + 5);

  // Counted after a first paint, so that objects kept for reuse are not mistaken for a leak.
  const int objects = test::CountGdiObjects();
  for (int i = 0; i < 5; ++i) host_.Paint();
  EXPECT_EQ(test::CountGdiObjects(), objects);
}

TEST_F(RichText2, TheLookFollowsStyleAndState) {
  // Starts with the quote that closes the name. The colours carry their number in the red byte,
  // the lowest of a COLORREF, so the table can name them 1 to 5.
  const std::string shared =
      "' crtext='010000' crhover='020000' crdisabled='030000' crbg='040000' crbghover='050000' "
      "font='1' hoverfont='2' alphatxt='255'/>";
  test::AddStyles("<class name='gdi" + shared + "<class gdiplus='1' name='gdiplus" + shared +
                  "<class name='bare' font='1'/>");
  const struct {
    const char* style;
    DWORD state;
    uint16_t font;
    COLORREF text, background;
  } cases[] = {
      {"gdi", 0, 1, 1, 4},           {"gdi", kTgPushed, 2, 2, 5},
      {"gdi", kTgDisabled, 0, 3, 4}, {"gdiplus", kTgHovered, 2, 2, kTgNoColor},
      {"gdiplus", 0, 1, 1, 4},       {"bare", kTgHovered, 1, 0, kTgNoColor},
  };
  // A pushed text looks hovered, a disabled one takes font key 0 instead of its style's font, and
  // hovered GDI+ text has no background. An opacity of 255 and a missing one both come out as 254.
  for (const auto& [style, state, font, text, background] : cases) {
    const auto look = TgRichTextLook::Of(TgStyle::Find(style), state, false);
    EXPECT_EQ(std::tuple(look.font, look.text_color, look.background_color, look.text_alpha),
              std::tuple(TgFontPool::Instance().GetFont(font, false), text, background, 254))
        << style << ' ' << state;
  }
}

TEST_F(RichText2, TheClipFollowsTheViewportOnRequest) {
  // The text reaches below the control's bottom at 90. With the origin moved by 20, a clip that
  // follows cuts it at 110 on the device; one that stays behind misses the text altogether and
  // leaves no ink.
  for (const bool follows : {false, true}) {
    Show("<offset length='80'/><text class='hot' adjust='70'>ii</text>",
         "checkdcvieworg='" + std::to_string(follows) + "'");
    const test::Canvas canvas{200, 200};
    SetViewportOrgEx(canvas.dc(), 50, 20, nullptr);
    control().Paint(canvas.dc(), nullptr);
    EXPECT_EQ(test::BoundsOfInk(canvas).bottom, follows ? 110 : 0);
  }
}

TEST_F(RichText2, HoveringIsReportedAndShown) {
  Show(kThreeLines);
  EXPECT_THAT(Send(WM_MOUSEMOVE, kFirst), ElementsAre("3: 4"));
  EXPECT_THAT(host_.TakeRedraws(), IsEmpty());
  // The object entered is reported before the one left. Moving again over the same object repeats
  // the notice but causes no second redraw.
  EXPECT_THAT(Send(WM_MOUSEMOVE, kSecond), ElementsAre("3: 5", "4: 4"));
  EXPECT_THAT(Send(WM_MOUSEMOVE, kSecond), ElementsAre("3: 5"));
  EXPECT_THAT(host_.TakeRedraws(), ElementsAre(control().GetRect()));
  EXPECT_EQ(test::BoundsOfColor(host_.Paint(), RGB(0, 255, 0)), RunsOf(2)[0].GetIntRect());
  control().OnSetCursor();
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));

  EXPECT_THAT(Send(WM_MOUSEMOVE, kThird), ElementsAre("4: 5"));
  EXPECT_THAT(States(), Each(0));
  control().OnSetCursor();
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));

  // Now the texts share one state, the mute one included, even with the pointer over empty space.
  // The object under the pointer reports first, and leaving the control clears the states without
  // a notice.
  Show(kThreeLines, "broadcaststate='1'");
  EXPECT_THAT(Send(WM_MOUSEMOVE, kSecond), ElementsAre("3: 5", "3: 4"));
  EXPECT_THAT(Send(WM_MOUSEMOVE, {100, 80}), ElementsAre("3: 4", "3: 5"));
  EXPECT_THAT(States(), Each(kTgHovered));
  EXPECT_THAT(Send(WM_MOUSELEAVE), IsEmpty());
  EXPECT_THAT(States(), Each(0));
}

TEST_F(RichText2, AClickIsAPressAndAReleaseOnOneObject) {
  Show(kThreeLines);
  // The object's id is not in the header: idFrom is -1 for the codes checked here.
  host_.on_notify = [&](NMHDR& header, HWND receiver) {
    if (header.code == 1000) return;
    EXPECT_EQ(std::tuple(receiver, header.hwndFrom, header.idFrom),
              std::tuple(host_.window(), host_.window(), UINT_PTR(-1)));
  };
  Send(WM_LBUTTONDOWN, kSecond);
  // While the press lasts, other objects do not react and the pressed one stays pushed, so
  // returning to it still completes the click.
  EXPECT_THAT(Send(WM_MOUSEMOVE, kFirst), IsEmpty());
  EXPECT_THAT(States(), ElementsAre(0, kTgPushed, 0));
  EXPECT_THAT(Send(WM_LBUTTONUP, kSecond), ElementsAre("1: 5"));

  Send(WM_LBUTTONDOWN, kSecond);
  EXPECT_THAT(Send(WM_LBUTTONUP, kFirst), IsEmpty());
  // Leaving the control drops the press, even if the release comes back to the same object.
  Send(WM_LBUTTONDOWN, kFirst);
  Send(WM_MOUSELEAVE);
  EXPECT_THAT(Send(WM_LBUTTONUP, kFirst), IsEmpty());
  EXPECT_THAT(States(), Each(0));
}

TEST_F(RichText2, AHandlerMayReplaceTheContentOrRemoveTheControl) {
  for (const bool removes : {false, true}) {
    for (const UINT message : {WM_MOUSEMOVE, WM_LBUTTONUP}) {
      Show(kThreeLines, "broadcaststate='1'");
      if (message == WM_LBUTTONUP) Send(WM_LBUTTONDOWN, kSecond);
      int calls = 0;
      // The handler destroys the objects, or the control itself, in the middle of a message. A
      // hover broadcast has two notices to send, so one call proves that it stops after the first.
      host_.on_notify = [&](NMHDR&, HWND) {
        ++calls;
        removes ? host_.Build("") : control().LoadObjects(nullptr);
      };
      Send(message, kSecond);
      EXPECT_EQ(calls, 1);
      // The handler refers to calls, which ends with this pass, so it must not outlive it.
      host_.on_notify = nullptr;
    }
  }
}

TEST(RichText2Scaling, LineHeightAndAdjustmentAreScaled) {
  test::SimulateDpi(144);
  test::AddStyles("<class name='top' textmode='20'/>");
  CTgRichText2Wnd control;
  control.set_dpi_flag(true);
  test::LoadMarkup(control, "<x pos='0,0,90,90'><break/><text class='top' adjust='4'>a</text></x>");
  control.Place({}, {200, 200});
  control.LayoutWithMemoryDc();
  // At 144 DPI the factor is 1.5: the line of 20 becomes 30 and the adjustment of 4 becomes 6.
  EXPECT_EQ(control.ContentRect().top, 36);
}

}  // namespace
