/*
 * Checks the database that joins the games list with the staged mode configuration: finding games
 * by process or trash id, the ids it generates, and the software each mode recommends or limits. A
 * test writes the games file or edits the configuration first and calls Load afterwards, since the
 * lookups answer from what Load read.
 */
#include "netengine/modes/mode_database.h"

#include <gmock/gmock.h>

#include "netengine/network_mode.h"
#include "simulator/catalog/catalog.h"
#include "tests/netengine/modes/games_file.h"
#include "tests/support/stage.h"

namespace {

using testing::ElementsAre;

constexpr wchar_t kConfigFile[] = L"data\\netmodeconfig.dat";

// Swaps a text of the staged configuration for another of the same length, wherever it stands.
void ReplaceInConfig(const std::string& from, const std::string& to) {
  constexpr size_t kKeyOffset = 48;
  std::string file = test::ReadStageFile(kConfigFile);
  // The key is a single byte of the scrambled file itself. It is copied out before Descramble
  // rewrites the file, and the same call with the same key scrambles it again.
  const std::string key = file.substr(kKeyOffset, 1);
  Descramble(file, key);
  // Each search starts at the front again, so the new text must not contain the old one, or the
  // loop would not end.
  for (size_t at = 0; (at = file.find(from)) != file.npos;) file.replace(at, from.size(), to);
  Descramble(file, key);
  test::WriteStageFile(kConfigFile, file);
}

TEST(ModeDatabase, FindsGamesByProcessAndByTrashId) {
  test::WriteUpdatedGames(R"({"games": [
      {"displayname": "first", "process": "A.exe,,MyGame.EXE, c.exe,a.exe"},
      {"displayname": "old", "process": "game.exe", "trashid": 77},
      {"displayname": "new", "trashid": 77},
      {"process": "last.exe"}]})");
  YNetModeDatabase database;
  database.Load();

  // A listed name may be longer than the one asked for: GAME.exe finds mygame.exe, but
  // notmygame.exe finds nothing. The entry that lists game.exe itself is gone, because the later
  // entry with trash id 77 took its place.
  const YModeSoft* game = database.FindGameByProcess(L"GAME.exe");
  ASSERT_TRUE(game);
  EXPECT_EQ(game->local_id, 10);
  // The names are split at commas, lowered and sorted; empty ones and repeats are dropped, but the
  // blank before c.exe is kept.
  EXPECT_THAT(game->process_names, ElementsAre(L" c.exe", L"a.exe", L"mygame.exe"));
  EXPECT_EQ(database.FindGameByProcess(L"last.exe")->local_id, 11);
  EXPECT_FALSE(database.FindGameByProcess(L"notmygame.exe"));
  EXPECT_FALSE(database.FindGameByProcess(L""));

  EXPECT_EQ(database.FindGameByTrashId(77)->display_name, L"new");
  EXPECT_EQ(database.FindGameByTrashId(77)->local_id, 77);
  EXPECT_FALSE(database.FindGameByTrashId(0));

  YNetModeDatabase second;
  second.Load();
  // The counter for games without a trash id outlives a database: 10 and 11 went to the first one,
  // so this one begins at 12. The literal ids hold only if nothing in the process loaded games
  // earlier.
  EXPECT_EQ(second.FindGameByProcess(L"a.exe")->local_id, 12);
}

TEST(ModeDatabase, GeneratedIdsStartAgainAtOne) {
  std::string games = R"({"games": [)";
  // Each 0 becomes a game with defaults and uses up one id, 10 to 99,999, so the next two games
  // get 100,000 and then 1.
  for (int id = 10; id < 100'000; ++id) games += "0,";
  test::WriteUpdatedGames(games + R"({"process": "highest"}, {"process": "wrapped"}]})");
  YNetModeDatabase database;
  database.Load();
  EXPECT_EQ(database.FindGameByProcess(L"highest")->local_id, 100'000);
  EXPECT_EQ(database.FindGameByProcess(L"wrapped")->local_id, 1);
}

TEST(ModeDatabase, RecommendsTheVideoModeFirstAndTheGameModeNever) {
  // The music player's entries now name the browser, which puts the browser in more than one
  // mode's list, and the video mode has to win.
  ReplaceInConfig(std::to_string(sim::kMusicPlayerId), std::to_string(sim::kBrowserId));
  YNetModeDatabase database;
  ASSERT_TRUE(database.Load());
  EXPECT_EQ(database.FindRecommendedMode(sim::kBrowserId).value().mode, kModeVideo);
  EXPECT_EQ(database.FindRecommendedMode(sim::kDownloaderId).value().mode, kModeDownload);
  EXPECT_EQ(database.FindRecommendedMode(sim::kMailId).value().mode, kModeInternet);
  EXPECT_EQ(database.FindRecommendedMode(sim::kMailId).value().soft.main_program, L"dovepost.exe");

  // The messenger does head the game mode's list, so the refusal below comes from the mode and not
  // from a missing entry.
  EXPECT_EQ(database.GetRecommendedSofts(kModeGame).front().softid, sim::kMessengerId);
  EXPECT_FALSE(database.FindRecommendedMode(sim::kMessengerId));
}

TEST(ModeDatabase, ABrokenConfigurationLeavesTheListsAsTheyWere) {
  YNetModeDatabase loaded;
  ASSERT_TRUE(loaded.Load());
  ReplaceInConfig("</object>", "</broken>");
  EXPECT_FALSE(loaded.Load());
  EXPECT_THAT(loaded.GetLimitedSofts(kModeInternet),
              ElementsAre(YLimitedSoft{sim::kDownloaderId, L"白鹭下载", 50}));
  EXPECT_TRUE(loaded.GetLimitedSofts(kModeNone).empty());

  test::DeleteStageFile(kConfigFile);
  YNetModeDatabase fresh;
  EXPECT_FALSE(fresh.Load());
  EXPECT_TRUE(fresh.GetLimitedSofts(kModeInternet).empty());
  // The games do not depend on the configuration: they are there although Load answered false.
  EXPECT_TRUE(fresh.FindGameByTrashId(sim::kGameId));
}

}  // namespace
