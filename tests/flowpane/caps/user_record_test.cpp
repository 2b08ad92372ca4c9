#include "flowpane/caps/user_record.h"

#include <utility>

#include <gtest/gtest.h>

#include "common/text.h"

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

}  // namespace
