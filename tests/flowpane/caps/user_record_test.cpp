#include "flowpane/caps/user_record.h"

#include <utility>

#include <gtest/gtest.h>

#include "common/text.h"
#include "tests/support/stage.h"
#include "tests/support/suite_records.h"

namespace {

TEST(UserRecord, ReadsAsManyEntriesAsTheCountSays) {
  const std::string seven = R"({"downspeed":20,"softid":7,"upspeed":10})";
  const std::string zeros = R"({"downspeed":0,"softid":0,"upspeed":0})";
  const auto record = [](const std::string& count, const std::string& entries) {
    return R"({"count":)" + count + R"(,"netmode":3,"soft":[)" + entries + "]}";
  };
  const std::pair<std::string, std::string> cases[] = {
      {record("1", seven + "," + zeros), record("1", seven)},
      {record("2", seven), record("2", zeros + "," + seven)},
      {record("2147483647", seven), record("2", zeros + "," + seven)},
      {record("2", R"({"softid":7,"upspeed":1},)" + seven), record("1", seven)},
      {record("1", R"("text")"), record("1", zeros)},
      {record("-1", seven), R"({"count":0,"netmode":3})"},
      {"[]", R"({"count":0,"netmode":0})"},
  };
  for (const auto& [text, expected] : cases) {
    YUserRecord parsed;
    EXPECT_TRUE(parsed.Parse(Utf8ToWide(text))) << text;
    EXPECT_EQ(WideToUtf8(parsed.ToJson()), expected);
  }

  YUserRecord unreadable;
  EXPECT_FALSE(unreadable.Parse(L""));
  EXPECT_FALSE(unreadable.Parse(LR"({"netmode":3)"));
  EXPECT_EQ(unreadable.mode(), kModeInternet);
}

TEST(UserRecord, OnlyLoadedEntriesWaitToBeApplied) {
  int upload = 0;
  int download = 0;
  YUserRecord first_run;
  EXPECT_FALSE(first_run.Load());
  first_run.Set(9, 50, 0);
  first_run.Set(9, 0, 70);
  EXPECT_FALSE(first_run.Get(9, upload, download));
  EXPECT_TRUE(first_run.Save());

  YUserRecord second_run;
  EXPECT_TRUE(second_run.Load());
  EXPECT_TRUE(second_run.Get(9, upload, download));
  EXPECT_EQ(std::pair(upload, download), std::pair(50, 70));
  second_run.MarkApplied(9);
  EXPECT_FALSE(second_run.Get(9, upload, download));
}

TEST(UserRecord, KeepsWhatAFloatWindowThatStartedLateHasStored) {
  test::MoveStageFile(L"yplinqn.dll", L"away.dll");
  YUserRecord record;
  EXPECT_FALSE(record.Load());
  EXPECT_FALSE(record.Save());
  record.Set(2, 0, 22);
  record.Erase(3);
  record.set_mode(kModeVideo);

  test::MoveStageFile(L"away.dll", L"yplinqn.dll");
  test::StoreRecord(R"({"count":3,"netmode":1,"soft":[{"softid":1,"downspeed":1},)"
                    R"({"softid":2,"downspeed":2},{"softid":3,"downspeed":3}]})");
  EXPECT_TRUE(record.Save());
  EXPECT_EQ(test::StoredRecord(),
            R"({"count":2,"netmode":4,"soft":[{"downspeed":1,"softid":1,"upspeed":0},)"
            R"({"downspeed":22,"softid":2,"upspeed":0}]})");
}

// A record that comes after the run began, as often as it comes: what the run has changed stays as
// the run has it, the rest waits to be applied once, and a save writes it all back.
TEST(UserRecord, TakesUpALateRecordUnderWhatTheRunHasChanged) {
  YUserRecord late;
  ASSERT_TRUE(
      late.Parse(LR"({"count":3,"netmode":1,"soft":[{"softid":1,"downspeed":1},)"
                 LR"({"softid":2,"downspeed":2},{"softid":3,"downspeed":3}]})"));
  YUserRecord record;
  record.Set(2, 0, 22);
  record.Erase(3);
  for (int taken = 0; taken < 2; ++taken) {
    record.TakeLate(late);
    int upload = 0;
    int download = 0;
    EXPECT_EQ(record.Get(1, upload, download), taken == 0);
    EXPECT_FALSE(record.Get(2, upload, download));
    EXPECT_FALSE(record.Get(3, upload, download));
    record.MarkApplied(1);
  }

  test::StoreRecord("{}");
  EXPECT_TRUE(record.Save());
  EXPECT_EQ(test::StoredRecord(),
            R"({"count":2,"netmode":2,"soft":[{"downspeed":1,"softid":1,"upspeed":0},)"
            R"({"downspeed":22,"softid":2,"upspeed":0}]})");
}

}  // namespace
