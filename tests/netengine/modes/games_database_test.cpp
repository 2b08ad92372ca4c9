#include "netengine/modes/games_database.h"

#include <windows.h>

#include <gmock/gmock.h>

#include "common/win/handles.h"
#include "tests/netengine/modes/games_file.h"
#include "tests/support/stage.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;

constexpr wchar_t kShippedFile[] = L"data\\gamesdb_dc.dat";

TEST(GamesDatabase, AMemberOfTheWrongTypeKeepsItsDefault) {
  EXPECT_THAT(ParseGameList(LR"({"games": [ // A comment.
        {"trashid": -2147483648, "displayname": "游戏", "process": "a,b", "type": 3},
        {"trashid": 2147483648, "displayname": 1, "process": ["a"], "type": "3"},
        {"trashid": 1.5, "type": true},
        [1], 7]})"),
              Optional(ElementsAre(YGameInfo{INT32_MIN, L"游戏", L"a,b", 3}, YGameInfo{},
                                   YGameInfo{}, YGameInfo{}, YGameInfo{})));

  for (const wchar_t* text : {L"{}", L"[1]", L"{\"games\": 5}"}) {
    EXPECT_THAT(ParseGameList(text), Optional(IsEmpty())) << text;
  }
  EXPECT_FALSE(ParseGameList(L""));
  EXPECT_FALSE(ParseGameList(L"{\"games\": ["));
  EXPECT_FALSE(ParseGameList(std::wstring(100'000, L'[')));
}

TEST(GamesDatabase, ComesFromTheUpdatedFileThenTheShippedOneThenTheArchive) {
  const auto shipped = ReadGameListText();
  ASSERT_THAT(shipped, Optional(testing::Not(IsEmpty())));

  const std::wstring updated = test::WriteUpdatedGames("\xEF\xBB\xBF{\"games\": [{\"type\": 9}]}");
  EXPECT_THAT(ReadGameListText(), Optional(ElementsAre(YGameInfo{0, L"", L"", 9})));

  test::WriteUpdatedGames("readable, but not JSON");
  EXPECT_FALSE(ReadGameListText());

  test::DeleteStageFile(kShippedFile);
  const UniqueHandle locked{CreateFileW(updated.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, 0, nullptr)};
  EXPECT_EQ(ReadGameListText(), shipped);

  test::WriteStageFile(L"data\\gamemode_web.zip", "not an archive");
  EXPECT_FALSE(ReadGameListText());
}

TEST(GamesDatabase, IsMissingWithoutTheRightKeys) {
  test::WriteSetting(L"keys", L"games_database_key", nullptr);
  test::WriteSetting(L"keys", L"archive_password", L"wrong-passw0r");
  EXPECT_FALSE(ReadGameListText());
}

}  // namespace
