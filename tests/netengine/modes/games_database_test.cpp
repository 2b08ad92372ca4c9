/*
 * Checks how the games JSON is parsed and which of its three sources is used: the updated file,
 * the shipped file or the archive. The tests replace, delete or hold open the staged files and
 * compare what ReadGameListText then answers. An empty optional means that no list could be had,
 * which is not the same as a list without games. StoredZip builds the archives byte by byte, so
 * that a test controls their names and order.
 */
#include "netengine/modes/games_database.h"

#include <windows.h>

#include <gmock/gmock.h>
#include <zlib.h>

#include "common/bytes.h"
#include "common/win/handles.h"
#include "tests/netengine/modes/games_file.h"
#include "tests/support/stage.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;

constexpr wchar_t kShippedFile[] = L"data\\gamesdb_dc.dat";

using ZipFiles = std::vector<std::pair<std::string, std::string>>;  // Names and contents.

// An archive without compression or password. A name that ends in a slash is a folder.
std::string StoredZip(const ZipFiles& files) {
  const auto u16 = [](size_t number) { return std::string{BytesOf(uint16_t(number))}; };
  const auto u32 = [](size_t number) { return std::string{BytesOf(uint32_t(number))}; };
  const auto zeros = [](size_t count) { return std::string(count, '\0'); };
  std::string entries;
  std::string directory;
  for (const auto& [name, content] : files) {
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(content.data()), content.size());
    // These fields stand in the same order in a local header and in a directory record. The name
    // length is written as 32 bits, so its upper half also fills the two-byte length of the extra
    // field with zero.
    const std::string fields =
        zeros(10) + u32(crc) + u32(content.size()) + u32(content.size()) + u32(name.size());
    const DWORD attributes = name.ends_with('/') ? FILE_ATTRIBUTE_DIRECTORY : 0;
    // The directory record needs the offset at which its entry starts, so it is built before the
    // entry is appended below.
    directory +=
        "PK\1\2" + zeros(2) + fields + zeros(6) + u32(attributes) + u32(entries.size()) + name;
    entries += "PK\3\4" + fields + name + content;
  }
  // The directory follows the entries directly, so the size of the entries is also its offset.
  return entries + directory + "PK\5\6" + zeros(4) + u16(files.size()) + u16(files.size()) +
         u32(directory.size()) + u32(entries.size()) + zeros(2);
}

TEST(GamesDatabase, AMemberOfTheWrongTypeKeepsItsDefault) {
  // 2147483648 is one more than an int32 holds and 1.5 is no integer, so both leave trashid at 0.
  // Elements that are not objects still make a game with defaults, which keeps the count at five.
  EXPECT_THAT(ParseGameList(LR"({"games": [ // A comment.
        {"trashid": -2147483648, "displayname": "游戏", "process": "a,b", "type": 3},
        {"trashid": 2147483648, "displayname": 1, "process": ["a"], "type": "3"},
        {"trashid": 1.5, "type": true},
        [1], 7]})"),
              Optional(ElementsAre(YGameInfo{INT32_MIN, L"游戏", L"a,b", 3}, YGameInfo{},
                                   YGameInfo{}, YGameInfo{}, YGameInfo{})));

  // Valid JSON without a games array is an empty list, while text that does not parse is no list
  // at all.
  for (const wchar_t* text : {L"{}", L"[1]", L"{\"games\": 5}"}) {
    EXPECT_THAT(ParseGameList(text), Optional(IsEmpty())) << text;
  }
  EXPECT_FALSE(ParseGameList(L""));
  EXPECT_FALSE(ParseGameList(L"{\"games\": ["));
  // Brackets nested this deep must end in a refusal, not in an exhausted stack.
  EXPECT_FALSE(ParseGameList(std::wstring(100'000, L'[')));
}

TEST(GamesDatabase, ComesFromTheUpdatedFileThenTheShippedOneThenTheArchive) {
  const auto shipped = ReadGameListText();
  ASSERT_THAT(shipped, Optional(testing::Not(IsEmpty())));

  const std::wstring updated = test::WriteUpdatedGames("\xEF\xBB\xBF{\"games\": [{\"type\": 9}]}");
  EXPECT_THAT(ReadGameListText(), Optional(ElementsAre(YGameInfo{0, L"", L"", 9})));

  // Once the updated file can be read it is final: bad content does not lead on to the shipped
  // file.
  test::WriteUpdatedGames("readable, but not JSON");
  EXPECT_FALSE(ReadGameListText());

  test::DeleteStageFile(kShippedFile);
  // The handle stays open to the end of the test and keeps the updated file from being used. With
  // the shipped file deleted, only the archive is left, and it holds the same list.
  const UniqueHandle locked{CreateFileW(updated.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, 0, nullptr)};
  EXPECT_EQ(ReadGameListText(), shipped);

  test::WriteStageFile(L"data\\gamemode_web.zip", "not an archive");
  EXPECT_FALSE(ReadGameListText());
}

TEST(GamesDatabase, TheArchiveIsSearchedByExactNameUpToItsFirstEmptyFile) {
  // The shipped file would be taken before the archive is opened.
  test::DeleteStageFile(kShippedFile);
  const auto is_found = [](const ZipFiles& files) {
    test::WriteStageFile(L"data\\gamemode_web.zip", StoredZip(files));
    return ReadGameListText().has_value();
  };
  // The folder has no content but does not end the search, and an empty file after the match does
  // no harm. An empty file before it hides the match.
  EXPECT_TRUE(is_found({{"folder/", ""}, {"other", "x"}, {"gamesdb_dc", "{}"}, {"empty", ""}}));
  EXPECT_FALSE(is_found({{"empty", ""}, {"gamesdb_dc", "{}"}}));
  EXPECT_FALSE(is_found({{"GamesDb_dc", "{}"}}));
}

TEST(GamesDatabase, IsMissingWithoutTheRightKeys) {
  // Both settings are spoiled, so that neither the scrambled files nor the archive can supply a
  // list.
  test::WriteSetting(L"keys", L"games_database_key", nullptr);
  test::WriteSetting(L"keys", L"archive_password", L"wrong-passw0r");
  EXPECT_FALSE(ReadGameListText());
}

}  // namespace
