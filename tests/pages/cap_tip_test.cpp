#include <string>

#include "simulator/panel_driver/panel_layout.h"
#include "tests/pages/page_test.h"

namespace {

using sim::layout::Knob;
using sim::layout::Slider;
using sim::layout::TrackPoint;

class CapTipTest : public test::PageTest {
 protected:
  void SetUp() override { Open("res:///nettab_limit_speed_tip.svg", {328, 104}); }

  // Both arguments are "upload, download".
  void Show(const std::string& maxima, const std::string& caps) {
    Do("Cpp2SvgSetMaxSpeed(" + maxima + "); Cpp2SvgSetLimitSpeed(" + caps +
       "); Cpp2SvgUpdateScrollPos()");
  }

  // "text fill-width knob-x"
  std::string Look(const std::string& direction) {
    return Eval(R"((@(s) s.value_text.text() + " " + s.fill.val("width") + " " + s.knob.val("x")))"
                "($(\"" +
                direction + "_slider\").widget())");
  }
};

TEST_F(CapTipTest, PlacesTheSlidersFromTheValuesItIsGiven) {
  EXPECT_EQ(Texts("upload_slider") + Texts("download_slider"),
            "上传|最大速度1 KB/s下载|最大速度1 KB/s");
  const struct {
    const char *maxima, *caps, *upload, *download;
  } kCases[] = {{"1200, 2400", "600, 600", "最大速度600 KB/s 60 115", "最大速度600 KB/s 30 85"},
                {"0, -5", "50, 25", "最大速度50 KB/s 60 115", "最大速度25 KB/s 30 85"},
                {"40, 200", "0, 300", "最大速度1 KB/s 1 56", "最大速度300 KB/s 120 175"}};
  for (const auto& [maxima, caps, upload, download] : kCases) {
    Show(maxima, caps);
    EXPECT_EQ(Look("upload"), upload);
    EXPECT_EQ(Look("download"), download);
  }
  EXPECT_EQ(TakeCalls(), "");
}

// Centred on x 174, as laid out, a long value would cross the end of its track.
TEST_F(CapTipTest, TextsStandCentredAndClearOfTheTracks) {
  const auto centre = [&](const std::string& text) {
    return Eval(R"((@(t) NumberOf(t, "x") + TextWidth(t) / 2.0)()" + text + ")");
  };
  Show("99999, 99999", "99999, 99999");
  const std::pair<std::string, std::string> kSliders[] = {{"upload", "上传"}, {"download", "下载"}};
  for (const auto& [slider, label] : kSliders) {
    const std::string id = "\"" + slider + "_slider\"";
    EXPECT_EQ(centre("FindText(" + id + ", \"" + label + "\")"), "24");
    const std::string value = "$(" + id + ").widget().value_text";
    EXPECT_EQ(centre(value), "251");
    EXPECT_EQ(Eval("NumberOf(" + value + R"(, "x") > 188)"), "true");
  }
}

TEST_F(CapTipTest, AClickOnATrackSetsAndReportsItsCap) {
  Show("1200, 2400", "1200, 2400");
  Click(TrackPoint(Slider::kUpload, 50));
  EXPECT_EQ(Look("upload"), "最大速度600 KB/s 60 127");
  Click(TrackPoint(Slider::kUpload, 95));
  EXPECT_EQ(Look("upload"), "最大速度1140 KB/s 114 169");
  Click(TrackPoint(Slider::kDownload, 0));
  EXPECT_EQ(Look("download"), "最大速度1 KB/s 0 67");
  EXPECT_EQ(TakeCalls(),
            "Svg2CppSetNewUploadLimitSpeed(600) Svg2CppSetNewUploadLimitSpeed(1140) "
            "Svg2CppSetNewDownloadLimitSpeed(1)");
}

TEST_F(CapTipTest, ADraggedKnobReportsWhenItIsLetGo) {
  Show("1080, 1080", "1080, 1080");
  const POINT grip = Knob(Slider::kDownload, 100);
  Mouse(WM_LBUTTONDOWN, grip);
  MoveTo({grip.x - 54, 0});
  MoveTo({10, grip.y});  // Off the track.
  EXPECT_EQ(Look("download"), "最大速度540 KB/s 60 121");
  MoveTo(TrackPoint(Slider::kDownload, 0));
  EXPECT_EQ(Look("download"), "最大速度1 KB/s 0 67");
  MoveTo(TrackPoint(Slider::kDownload, 100));
  EXPECT_EQ(Look("download"), "最大速度1080 KB/s 120 175");
  EXPECT_EQ(TakeCalls(), "");

  Mouse(WM_LBUTTONUP, {300, 90});
  MoveTo(TrackPoint(Slider::kDownload, 50));
  Click({300, 90});
  EXPECT_EQ(TakeCalls(), "Svg2CppSetNewDownloadLimitSpeed(1080)");
  EXPECT_EQ(Look("download"), "最大速度1080 KB/s 120 175");
}

}  // namespace
