/*
 * Tests the panel's header on the real page: the gauge with its pointer and progress arc, the mode
 * tabs, the buttons, the speed test and the notices. The fixture opens the panel, sets internet
 * mode and a bandwidth of 2560 KB/s, and empties the record of calls. Tests then play the module
 * by calling the page's script functions, or the user by sending mouse messages to layout points,
 * and compare texts, attributes, pixels and recorded calls. Time moves through Advance, so
 * animations can be checked part of the way.
 */
#include <string>

#include "simulator/panel_driver/panel_layout.h"
#include "tests/pages/page_test.h"
#include "tests/support/waiting.h"

namespace {

namespace layout = sim::layout;
using layout::Tab;
using layout::TabButton;
using testing::EndsWith;
using testing::HasSubstr;

class HeaderTest : public test::PageTest {
 protected:
  void SetUp() override {
    OpenPanel();
    SetMode("internet");
    // 2560 KB/s is 2560 * 8 / 1024 = 20 Mbit/s, hence the 20M带宽 in later gauges. TakeCalls drops
    // the CppSetBandwidth call that this causes, so that a test starts with an empty record.
    Do("Cpp2SqSetBandwidth(2560 * 1024); TakeCalls()");
  }

  void SetMode(const std::string& mode) { Do("Cpp2SqSetNetMode(\"" + mode + "\"); Advance(200)"); }
  // Takes KB/s, while the page is given bytes. The 200 ms are enough for the pointer to finish its
  // move.
  void SetSpeed(int kb) {
    Do("Cpp2SqSetDownloadSpeed(" + std::to_string(kb * 1024) + "); Advance(200)");
  }

  std::string Gauge() { return Texts("header_gauges"); }
  std::string Pointer(const std::string& name) {
    return Eval(R"($("main_header").widget().gauges.gauge.pointer.val(")" + name + "\")");
  }

  // "x text image" of a tab.
  std::string TabLook(const std::string& key) {
    const std::string id = "header_" + key + "_tab";
    return Attribute(id, "translate-x") + " " + Texts(id) + " " +
           Eval("FindImage(\"" + id + R"(", "tab").val("xlink:href").slice(21, -8))");
  }
};

// 384 KB/s is exactly 3 Mbit/s and goes up to 4, while 370 KB/s is 2.89 and goes down to 2. Zero
// still gives 2, the lowest value.
TEST_F(HeaderTest, RoundsBandwidthsToEvenMbit) {
  const std::pair<int, const char*> kCases[] = {{0, "2"},   {370, "2"}, {384, "4"},  {500, "4"},
                                                {630, "4"}, {650, "6"}, {1280, "10"}};
  for (const auto& [kb, mbit] : kCases) {
    Do("Cpp2SqSetBandwidth(" + std::to_string(kb * 1024) + ")");
    EXPECT_EQ(TakeCalls(), std::string{"CppSetBandwidth("} + mbit + ")") << kb;
    EXPECT_THAT(Gauge(), EndsWith(std::string{"|"} + mbit + "M带宽"));
  }
}

TEST_F(HeaderTest, PrintsSpeedsInTheUnitThatFits) {
  // Below 100 a reading has one decimal, except a plain 0. The unit changes at 1000 and not at
  // 1024, so 1000 KB/s reads 1000 / 1024 = 0.98, rounded to 1.0 MB/s.
  const std::pair<int, const char*> kCases[] = {
      {0, "|0|KB/s|"},      {99, "|99.0|KB/s|"},  {150, "|150|KB/s|"},   {999, "|999|KB/s|"},
      {1000, "|1.0|MB/s|"}, {2048, "|2.0|MB/s|"}, {153600, "|150|MB/s|"}};
  for (const auto& [kb, text] : kCases) {
    SetSpeed(kb);
    EXPECT_THAT(Gauge(), HasSubstr(text));
  }
}

TEST_F(HeaderTest, EachModeCarriesTheReadingsOverToItsOwnGauge) {
  SetSpeed(700);
  const struct {
    std::string mode, scale, slogan;
  } kCases[] = {{"game", "0|600|1200|1800|2400|3000", "全力保护游戏网速"},
                {"video", "0|700|1400|2100|2800", "全力保护视频网速"},
                {"download", "0|700|1400|2100|2800", "全力保护下载网速"},
                {"internet", "0|700|1400|2100|2800", "全力保护上网网速"}};
  for (const auto& [mode, scale, slogan] : kCases) {
    SetMode(mode);
    SetMode("Game");  // Not a mode.
    test::PumpMessages();
    EXPECT_EQ(Gauge(), scale + "|700|KB/s|20M带宽");
    EXPECT_EQ(Texts("header_" + mode + "_panel"), Gauge());
    EXPECT_EQ(Texts("header_logo"), slogan);
    EXPECT_EQ(Attribute("header_bg", "xlink:href"), "res:///nettab_header_" + mode + "_bg.png");
    EXPECT_THAT(TabLook(mode), EndsWith("优先 " + mode + "_select"));
  }
  // A mode set from the module's side is not reported back to it; a click on a tab is.
  EXPECT_EQ(TakeCalls(), "");
}

TEST_F(HeaderTest, PointersFollowTheScale) {
  // The scale covers 240 degrees from 240 on, so 1400 of 2800 aims at 240 + 120 = 360. After 40 ms
  // the pointer has done 80 of those 120 degrees.
  Do("Cpp2SqSetDownloadSpeed(1400 * 1024); Advance(40)");
  EXPECT_EQ(Pointer("transform"), "rotate(320,111,111)");  // Two thirds of the way.
  Advance(160);
  EXPECT_EQ(Pointer("transform"), "rotate(360,111,111)");

  SetMode("video");
  // The speed is still 1400, half of the video scale. This gauge moves its pointer by x and y
  // instead of turning it.
  EXPECT_NEAR(std::stod(Pointer("x")), 110 - 24, 0.01);
  EXPECT_NEAR(std::stod(Pointer("y")), 122 - 102 - 24, 0.01);

  SetMode("game");
  // The game scale covers 225 degrees from 247 on, up to 3000: 750 gives 247 + 56.25, shown as
  // 303. 9000 is beyond the scale and stops at its end, 247 + 225 = 472.
  const struct {
    int kb;
    const char *transform, *fill;
  } kCases[] = {{0, "rotate(247,115,115)", "RGB(80,218,0)"},
                {750, "rotate(303,115,115)", "RGB(167,217,0)"},
                {2250, "rotate(416,115,115)", "RGB(242,108,3)"},
                {9000, "rotate(472,115,115)", "RGB(230,0,7)"}};
  for (const auto& [kb, transform, fill] : kCases) {
    SetSpeed(kb);
    EXPECT_EQ(Pointer("transform"), transform);
    EXPECT_EQ(Pointer("fill"), fill);
  }
}

TEST_F(HeaderTest, TheProgressArcIsLitUpToThePointerAndNoFurther) {
  const auto ring = [&] { return std::pair{page_.PixelAt(29, 144), page_.PixelAt(171, 62)}; };
  const auto [dark_early, dark_late] = ring();  // At 30 and at 150 degrees of the scale.

  // 700 of 2800 is 60 of the 240 degrees, past the first pixel but not the second. 2450 is 210
  // degrees, past both.
  SetSpeed(700);
  EXPECT_NE(ring().first, dark_early);
  EXPECT_EQ(ring().second, dark_late);

  SetSpeed(2450);
  EXPECT_NE(ring().first, dark_early);
  EXPECT_NE(ring().second, dark_late);

  // The digit before the comma is SVG's large-arc flag. It must be 0 up to 180 degrees and 1
  // beyond, or the arc would be drawn the short way round; 420 - 240 is exactly 180.
  EXPECT_THAT(Eval("DrawClipArcPath(0, 0, 10, 240, 420)"), HasSubstr(" 1 0,1 "));
  EXPECT_THAT(Eval("DrawClipArcPath(0, 0, 10, 240, 421)"), HasSubstr(" 1 1,1 "));
}

TEST_F(HeaderTest, AGaugeWithoutAMaximumRestsItsPointer) {
  // With a maximum of 0 there is no scale to place 500 on: the scale's numbers go, the reading
  // stays, and the pointer keeps to the start angle.
  Do(R"($("main_header").widget().gauges.SetMaxSpeed(0))");
  SetSpeed(500);
  EXPECT_EQ(Gauge(), "500|KB/s|20M带宽");
  EXPECT_EQ(Pointer("transform"), "rotate(240,111,111)");
}

// What the mouse does, wherever the engine's promises leave it two ways.
using HeaderMouseTest = test::UnderEachReading<HeaderTest>;
INSTANTIATE_TEST_SUITE_P(Readings, HeaderMouseTest, testing::ValuesIn(test::kEngineReadings),
                         test::NameOfReading);

TEST_P(HeaderMouseTest, TabsSlideUnderTheMouseAndChooseTheMode) {
  MoveTo(TabButton(Tab::kGame));
  Advance(40);
  EXPECT_EQ(TabLook("game"), "258 游戏 internet_hover");
  Advance(120);
  EXPECT_EQ(TabLook("game"), "252 游戏 internet_hover");
  EXPECT_EQ(Eval("cursor"), "IDC_HAND");

  Click(TabButton(Tab::kVideo));
  EXPECT_EQ(TakeCalls(), "CppSetNetMode(video)");
  Advance(40);
  // The tab that loses the mode keeps its selected look and label while it slides back from 236;
  // at 260 it has the normal ones.
  EXPECT_EQ(TabLook("internet"), "244 上网优先 video_select");

  MoveTo(layout::kTitle);
  Advance(200);
  EXPECT_EQ(TabLook("video"), "236 视频优先 video_select");
  EXPECT_EQ(TabLook("game"), "260 游戏 video_normal");
  EXPECT_EQ(TabLook("internet"), "260 上网 video_normal");
  EXPECT_EQ(Eval("cursor"), "IDC_ARROW");
}

TEST_P(HeaderMouseTest, ButtonsShowTheirFramesAndTipsAndAct) {
  const struct {
    std::string id;
    POINT point;
    int width;
    const char *tip, *call;
  } kButtons[] = {{"calcnetspeedBtn", layout::kSpeedTestButton, 82, "测速", "CppClickCheckSpeed()"},
                  {"feedbackBtn", layout::kFeedbackButton, 22, "反馈", "CppOnFeedback()"},
                  {"CloseBtn", layout::kCloseButton, 22, "关闭", "CppClickClose()"},
                  {"toolboxBtn", layout::kToolBoxButton, 20, "百宝箱", "CppCppOnToolBox()"}};
  for (const auto& button : kButtons) {
    // The frames lie side by side in one image that is shifted left: for a width of 82, x = -82 is
    // frame 1 and x = -164 is frame 2.
    const auto frame = [&] {
      return std::stoi(Eval("$(\"" + button.id + R"(").firstChild().val("x"))")) / -button.width;
    };
    MoveTo(button.point);
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(Eval("tooltip"), button.tip);
    Mouse(WM_LBUTTONDOWN, button.point);
    EXPECT_EQ(frame(), 2);
    Mouse(WM_LBUTTONUP, button.point);
    // After the release the button shows frame 0, although the pointer is still on it.
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(TakeCalls(), button.call);
  }

  Click(layout::kTitle);
  EXPECT_EQ(Eval("tooltip"), "");
  EXPECT_EQ(TakeCalls(), "DragWindow(true) DragWindow(false)");
}

TEST_F(HeaderTest, ASpeedTestOwnsTheHeaderUntilItsResultHasPopped) {
  // This really clicks, and empties the record. Once the header listens again it would also change
  // the mode, so the last use comes after the checks of the gauge.
  const auto ignores_the_user = [&] {
    Click(layout::kSpeedTestButton);
    Click(TabButton(Tab::kGame));
    return TakeCalls().empty() && Eval("cursor") == "IDC_ARROW";
  };
  const auto result_size = [&] {
    return Eval(R"(FindText("header_gauges", "100M带宽").val("font-size"))");
  };
  Do("Cpp2SqStartTestSpeed(); sqsu_ShowMaskMode(true); Cpp2SqSetSpeedNum(2800 * 1024)");
  // The 5 KB/s must not show: during a test the gauge takes its reading from Cpp2SqSetSpeedNum,
  // 2800 / 1024 = 2.7 MB/s.
  SetSpeed(5);
  EXPECT_THAT(Gauge(), EndsWith("|2800|2.7|MB/s|测速中..."));
  EXPECT_EQ(Pointer("transform"), "rotate(401,111,111)");  // A fifth into the slow glide.
  EXPECT_EQ(Texts("header_logo"), "正在测速，耐心等等哦");
  EXPECT_TRUE(ignores_the_user());

  // 12800 KB/s is 100 Mbit/s. The result comes 2500 ms after the end of the test: 200 in SetSpeed,
  // then 2299 and 1. Ordinary speeds show again in the meantime.
  Do("line_speed = 12800 * 1024; Cpp2SqEndTestSpeed()");
  SetSpeed(150);
  Advance(2299);
  EXPECT_THAT(Gauge(), EndsWith("|150|KB/s|测速中..."));
  Advance(1);
  EXPECT_EQ(TakeCalls(), "CppSetBandwidth(100)");
  EXPECT_EQ(Texts("header_logo"), "全力保护上网网速");
  Advance(16 * 31);
  EXPECT_EQ(result_size(), "16");
  // x plus half the width is the middle of the text, which must stay at 111 while the font size
  // changes.
  EXPECT_EQ(Eval(R"((@(text) NumberOf(text, "x") + TextWidth(text) / 2.0)(
                      FindText("header_gauges", "100M带宽")))"),
            "111");
  EXPECT_TRUE(ignores_the_user());

  Advance(2 * 31);
  EXPECT_EQ(result_size(), "14");
  EXPECT_EQ(Gauge(), "0|3200|6400|9600|12800|150|KB/s|100M带宽");
  EXPECT_EQ(Eval(R"(IsElementShown($("bodybg_list").widget().mask))"), "false");
  EXPECT_FALSE(ignores_the_user());
}

TEST_F(HeaderTest, AFailedTestHandsTheHeaderBackAtOnce) {
  Do("Cpp2SqSetBandwidth(12800 * 1024); Cpp2SqStartTestSpeed(); Cpp2SqErrorEndTestSpeed()");
  // The scale is no longer that of the 12800 KB/s set before the test, which would end at 12800.
  EXPECT_EQ(Gauge(), "0|700|1400|2100|2800|0|KB/s|?M带宽");
  EXPECT_EQ(Texts("header_logo"), "测速失败，试试重新测速");
  TakeCalls();
  Click(TabButton(Tab::kGame));
  EXPECT_EQ(TakeCalls(), "CppSetNetMode(game)");
}

TEST_F(HeaderTest, ANewTestIsNotEndedByTheResultOfTheLastOne) {
  // The first test's result is due 2500 ms after its end, so 1500 ms into the second test. The
  // 5000 ms go well past that moment.
  Do("Cpp2SqStartTestSpeed(); Cpp2SqEndTestSpeed(); Advance(1000); Cpp2SqStartTestSpeed()");
  Advance(5000);
  EXPECT_THAT(Gauge(), EndsWith("测速中..."));
  Click(TabButton(Tab::kGame));
  EXPECT_EQ(TakeCalls(), "");
}

TEST_F(HeaderTest, ANoticeStandsCentredUnderTheGaugeWithoutTheLogo) {
  Do("Cpp2SqNetworkEnvChanged()");
  EXPECT_EQ(Texts("header_logo"), "网络环境改变，重新测速看看");
  EXPECT_THAT(Eval(R"(FindImage("header_logo", "logo"))"), HasSubstr("null"));
  EXPECT_EQ(Eval(R"(NumberOf($("header_logo"), "translate-x") +
                    NumberOf($("header_logo_text"), "x") + TextWidth($("header_logo_text")) / 2)"),
            "124");
}

}  // namespace
