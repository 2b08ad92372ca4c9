#include "flowpane/caps/run_settings.h"

#include <gtest/gtest.h>

#include "common/text.h"

namespace {

using Source = RunSettings::Source;

YUserRecord Stored() {
  YUserRecord stored;
  EXPECT_TRUE(
      stored.Parse(LR"({"count":3,"netmode":1,"soft":[{"softid":1,"downspeed":1},)"
                   LR"({"softid":2,"downspeed":2,"upspeed":5},{"softid":3,"downspeed":3}]})"));
  return stored;
}

// Each direction and each lift lands where the run put it, over what the record held, whenever the
// record came; the host's lifts and modes, and anything the run left alone, keep what is stored.
TEST(RunSettings, PutsWhatTheUserSetOntoTheStoredRecordInItsOrder) {
  RunSettings settings;
  EXPECT_EQ(WideToUtf8(settings.Onto(Stored()).ToJson()), WideToUtf8(Stored().ToJson()));

  settings.SetCap(2, kCapUpload, 7);
  settings.SetCap(3, kCapUpload, 8);
  settings.LiftCaps(3);
  settings.SetCap(3, kCapDownload, 9);
  settings.LiftCaps(1);
  settings.SetCap(4, kCapDownload, 40);
  settings.LiftByHost(2, true);
  EXPECT_EQ(WideToUtf8(settings.Onto(Stored()).ToJson()),
            R"({"count":3,"netmode":1,"soft":[{"downspeed":2,"softid":2,"upspeed":7},)"
            R"({"downspeed":9,"softid":3,"upspeed":0},{"downspeed":40,"softid":4,"upspeed":0}]})");

  EXPECT_EQ(settings.mode_or(3), 3);
  settings.SetMode(kModeVideo, Source::kUser);
  settings.SetMode(kModeDownload, Source::kHost);
  EXPECT_EQ(settings.mode_or(3), kModeDownload);
  EXPECT_EQ(settings.Onto(Stored()).mode(), kModeVideo) << "the host's choice is not the user's";
}

// A slider at its maximum lifts its direction: the record keeps no cap there, rather than the line
// speed of the day, which would cap the program once the line is faster. A direction that the user
// sets again afterwards is kept.
TEST(RunSettings, TakesASliderAtItsMaximumForALift) {
  RunSettings settings;
  settings.SetCap(2, kCapUpload, 0);
  settings.SetCap(3, kCapDownload, 0);
  settings.SetCap(1, kCapDownload, 0);
  settings.SetCap(1, kCapUpload, 6);
  settings.SetCap(4, kCapUpload, 0);
  EXPECT_TRUE(settings.IsCapSet(2, kCapUpload));
  EXPECT_FALSE(settings.IsCapSet(2, kCapDownload));
  EXPECT_EQ(WideToUtf8(settings.Onto(Stored()).ToJson()),
            R"({"count":2,"netmode":1,"soft":[{"downspeed":0,"softid":1,"upspeed":6},)"
            R"({"downspeed":2,"softid":2,"upspeed":0}]})");
}

TEST(RunSettings, KeepsAHostsLiftUntilTheEngineTakesItOrCannotListTheProgram) {
  RunSettings settings;
  settings.SetCap(5, kCapUpload, 10);
  EXPECT_TRUE(settings.IsCapSet(5, kCapUpload));
  EXPECT_FALSE(settings.IsCapSet(5, kCapDownload));
  settings.LiftCaps(6);
  EXPECT_TRUE(settings.IsCapSet(6, kCapDownload));

  settings.LiftByHost(7, false);
  settings.LiftByHost(8, false);
  int asked = 0;
  settings.TakeAskedLifts([&](int) { return ++asked, false; }, false);
  settings.TakeAskedLifts([&](int softid) { return ++asked, softid == 7; }, false);
  EXPECT_EQ(asked, 4);
  EXPECT_TRUE(settings.IsCapSet(7, kCapDownload));
  EXPECT_TRUE(settings.IsCapSet(7, kCapUpload));
  EXPECT_FALSE(settings.IsCapSet(8, kCapDownload));

  settings.TakeAskedLifts([&](int) { return ++asked, false; }, true);
  settings.TakeAskedLifts([&](int) { return ++asked, true; }, true);
  EXPECT_EQ(asked, 5) << "8 was dropped by the complete listing that did not have it";
  EXPECT_FALSE(settings.IsCapSet(8, kCapUpload));
}

}  // namespace
