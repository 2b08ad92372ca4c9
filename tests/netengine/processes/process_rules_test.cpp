#include "netengine/processes/process_rules.h"

#include <gtest/gtest.h>

#include "netengine/soft_info.h"

namespace {

constexpr int kOrdinaryId = 60100004;

YProcessRow MakeRow(int softid, const wchar_t* name, int kind = 0, int list_class = 0) {
  YProcessRow row;
  row.pid = 8;
  row.image_path = L"c:\\apps\\app.exe";
  row.identity.softid = softid;
  row.identity.name = name;
  row.identity.kind = kind;
  row.identity.list_class = list_class;
  return row;
}

TEST(ProcessRules, FileAProcessUnderItsProgramAGroupOrAGame) {
  YNetModeDatabase database;
  ASSERT_TRUE(database.Load());
  const std::pair<YProcessRow, int> cases[] = {
      {MakeRow(kOrdinaryId, L"x"), kOrdinaryId},
      {MakeRow(kOrdinaryId, L"x", kKindSystem), kSystemSoftwareId},
      {MakeRow(77000091, L""), kSystemSoftwareId},
      {MakeRow(kOrdinaryId, L""), kOtherSoftwareId},
      {MakeRow(0, L"x"), kOtherSoftwareId},
      {MakeRow(-1, L"x"), kOtherSoftwareId},
      {MakeRow(70000727, L"x"), kOtherSoftwareId},
  };
  for (const auto& [listed, expected] : cases) {
    SCOPED_TRACE(listed.identity.softid);
    YProcessRow row = listed;
    AssignProgramIds(row, database);
    EXPECT_EQ(row.identity.softid, expected);
    EXPECT_EQ(row.local_id, expected);

    // Only what would be "other software" is looked up among the games.
    row = listed;
    row.image_path = L"c:\\games\\TileQuest.exe";
    AssignProgramIds(row, database);
    EXPECT_EQ(row.identity.softid, expected);
    EXPECT_EQ(row.local_id, expected == kOtherSoftwareId ? 10 : expected);
  }
}

TEST(ProcessRules, ProtectTheHostAndTheSystemExceptForListedPrograms) {
  constexpr uint32_t kHost = 12;
  EXPECT_TRUE(IsKillable(MakeRow(kOrdinaryId, L"x"), kHost));
  EXPECT_FALSE(IsKillable(MakeRow(kOrdinaryId, L"x"), /*host_pid=*/8));
  EXPECT_FALSE(IsKillable(MakeRow(kOrdinaryId, L"x", kKindSystem), kHost));
  EXPECT_FALSE(IsKillable(MakeRow(kOrdinaryId, L"x", 0, kListClassEssential), kHost));
  EXPECT_FALSE(IsKillable(MakeRow(60002780, L"x"), kHost));
  EXPECT_TRUE(IsKillable(MakeRow(60000234, L"x", kKindSystem, kListClassEssential), kHost));
}

}  // namespace
