/*
 * Checks how settings and the screen's DPI become a scale, and how the scale is applied to lengths
 * and to the choice of images. The first tests pass their input straight to the functions. The
 * later ones go through the shared TgDpi object, with a simulated DPI or with a settings file and
 * a registry value prepared beforehand.
 */
#include "tgwin/dpi/dpi.h"

#include <algorithm>

#include <gmock/gmock.h>

#include "tests/support/registry_value.h"
#include "tests/support/stage.h"
#include "tests/tgwin/support/fake_resources.h"

namespace {

constexpr wchar_t kSwitchKey[] = L"Software\\Corvane\\Antivirus\\YAVReport";
constexpr wchar_t kWindowClass[] = L"tgwin_tests_hiddenDpiAwarenessWindow";

std::wstring WriteSettings(const std::string& lines) {
  return test::WriteStageFile(L"ressrc\\chs\\dpisetting.ini", "[basesetting]\n" + lines);
}

TEST(Dpi, ReadsRatesAndGivesTheDebugDpiToListedProcessesOnly) {
  EXPECT_THAT(TgLoadDpiSettings(L"", L"host").rates, testing::ElementsAre(1.0, 1.2, 1.5));
  const std::wstring path =
      WriteSettings("supportrate=1.0||1.5|x|\nsupportprocess=tray;host\ndebugdpi=144\n");
  // Empty pieces between the bars are skipped, but the x counts as a rate of 0.
  EXPECT_THAT(TgLoadDpiSettings(path, L"host").rates, testing::ElementsAre(1.0, 1.5, 0.0));
  EXPECT_EQ(TgLoadDpiSettings(path, L"host").debug_dpi, 144);
  // Process names are compared with case, so Host is not listed and gets 96.
  EXPECT_EQ(TgLoadDpiSettings(path, L"Host").debug_dpi, 96);
}

TEST(Dpi, ScaleIsTheLastRateThatTheDpiReaches) {
  const std::vector<double> usual = {1.0, 1.2, 1.5};
  // A DPI is divided by 96: 115 gives 1.198 and misses 1.2, 120 gives 1.25 and reaches it. The
  // last match in list order wins, not the largest, so 154 takes 1.2 from the unsorted list. The
  // result does not drop below 1.
  const std::tuple<int, std::vector<double>, float> cases[] = {
      {96, usual, 1},     {115, usual, 1}, {120, usual, 1.2f}, {144, usual, 1.5f},
      {192, usual, 1.5f}, {192, {0.8}, 1}, {192, {}, 1},       {154, {1.0, 1.5, 1.2}, 1.2f},
  };
  for (const auto& [dpi, rates, scale] : cases) EXPECT_EQ(TgChooseScale(dpi, rates), scale) << dpi;
}

TEST(Dpi, ChoosesTheNearestImageCopyThatIsNotTooLarge) {
  const double rates[] = {1.0, 1.2, 1.5, 1.7, 1.8, 2.0};
  // At 1.5 the copy for 1.8 is preferred to 1.2, though both are 0.3 away. The one for 2.0 loses
  // to 1.2 and is taken when it is the sole copy. No value means that no scaled copy is used.
  const std::tuple<double, std::vector<double>, std::optional<double>> cases[] = {
      {1.0, {1.0, 1.2}, {}},  {1.5, {1.2, 1.5}, 1.5}, {1.5, {1.2, 1.8}, 1.8},
      {1.5, {1.2, 1.7}, 1.7}, {1.5, {1.2, 2.0}, 1.2}, {1.5, {2.0}, 2.0},
      {1.2f, {1.5}, {}},      {1.5, {1.0}, {}},
  };
  for (const auto& [scale, copies, chosen] : cases) {
    const auto exists = [&copies = copies](double rate) {
      return std::ranges::count(copies, rate) > 0;
    };
    EXPECT_EQ(TgChooseImageRate(scale, rates, exists), chosen) << testing::PrintToString(copies);
  }
}

TEST(Dpi, ScalesLengthsTowardZero) {
  test::SimulateDpi(144);
  // 13 * 1.5 is 19.5, and the fraction is dropped on either side of zero. INT_MAX stays as it is
  // instead of overflowing.
  EXPECT_EQ(TgDpi::Instance().Scale(13), 19);
  EXPECT_EQ(TgDpi::Instance().Scale(-13), -19);
  EXPECT_EQ(TgDpi::Instance().Scale(INT_MAX), INT_MAX);
  EXPECT_EQ(TgScaleBy(10, 1.2f), 12);
}

TEST(Dpi, BothSwitchesEnableScalingAndAListedHostGetsTheHiddenWindow) {
  const test::ScopedRegistryValue user_switch{kSwitchKey, L"DpiAware", 1};
  // The file and the registry value have to be in place before TgDpi is asked. The listed name is
  // the one that the window class begins with.
  WriteSettings("switch=1\nsupportprocess=tgwin_tests\n");
  EXPECT_TRUE(TgDpi::Instance().IsEnabled());
  const HWND window = FindWindowW(kWindowClass, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_NE(TgDpi::Instance().SetThreadAwareness(/*system aware*/ -2), 0);
}

TEST(Dpi, AnUnknownModeIgnoresTheRegistrySwitch) {
  const test::ScopedRegistryValue user_switch{kSwitchKey, L"DpiAware", 1};
  // Both switches are on here as well, so the mode alone turns scaling off.
  WriteSettings("switch=1\nmode=3\n");
  EXPECT_FALSE(TgDpi::Instance().IsEnabled());
  EXPECT_EQ(TgDpi::Instance().SetThreadAwareness(kTgPerMonitorAware), 0);
  EXPECT_EQ(FindWindowW(kWindowClass, nullptr), nullptr);
}

}  // namespace
