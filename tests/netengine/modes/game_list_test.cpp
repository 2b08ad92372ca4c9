/*
 * Checks which paths count as games, by file name and by the side files that must lie next to the
 * program, and when the list is read from disk again. Each test writes or deletes the list files
 * on the stage and then asks IsGame.
 */
#include "netengine/modes/game_list.h"

#include <gtest/gtest.h>

#include "tests/support/stage.h"

namespace {

constexpr wchar_t kUpdatedList[] = L"data\\game_web.xml";

TEST(GameList, AGameNeedsAllTheSideFilesOfOneOfItsEntries) {
  test::WriteStageFile(kUpdatedList, R"(<list>
      <a progressname="game.exe"><f>data\a.pak</f><f>b.dll</f></a>
      <b progressname="Game.exe"><f>other.dll</f></b>
      <c progressname="游戏.exe"/>
      <nameless><empty/></nameless>
    </list>)");
  // Folder "one" lacks data\a.pak and fails the first entry, and has no other.dll for the second.
  // Folder "second" passes by the second entry alone.
  for (const wchar_t* file :
       {L"both\\data\\a.pak", L"both\\b.dll", L"one\\b.dll", L"second\\other.dll"}) {
    test::WriteStageFile(file, "");
  }

  YGameList list;
  EXPECT_TRUE(list.IsGame(test::StagePath(L"both\\GAME.EXE")));
  EXPECT_FALSE(list.IsGame(test::StagePath(L"both\\mygame.exe")));
  EXPECT_FALSE(list.IsGame(test::StagePath(L"one\\game.exe")));
  EXPECT_TRUE(list.IsGame(test::StagePath(L"second\\game.exe")));
  // An entry without side files matches by name in any folder, but a bare name without a folder is
  // refused.
  EXPECT_TRUE(list.IsGame(L"c:\\anywhere\\游戏.exe"));
  EXPECT_FALSE(list.IsGame(L"游戏.exe"));
}

TEST(GameList, IsReadAgainUntilItYieldsSomething) {
  constexpr wchar_t kShippedGame[] = L"c:\\games\\tilequest.exe";
  YGameList list;
  // The cut-off list yields nothing, so the next question reads again and reaches the shipped
  // list. From then on the list is kept: deleting the shipped file changes nothing for this
  // object, while a new one finds no list.
  test::WriteStageFile(kUpdatedList, "<list><game progressname='tilequest.exe'");
  EXPECT_FALSE(list.IsGame(kShippedGame));

  test::DeleteStageFile(kUpdatedList);
  EXPECT_TRUE(list.IsGame(kShippedGame));

  test::DeleteStageFile(L"ressrc\\chs\\game.xml");
  EXPECT_TRUE(list.IsGame(kShippedGame));
  EXPECT_FALSE(YGameList{}.IsGame(kShippedGame));
}

}  // namespace
