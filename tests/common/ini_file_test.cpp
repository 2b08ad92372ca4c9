#include "common/ini_file.h"

#include <gtest/gtest.h>

#include "common/bytes.h"
#include "common/text.h"
#include "tests/support/stage.h"

namespace {

using Encoding = YIniFile::Encoding;

bool Load(YIniFile& ini, std::string_view bytes, Encoding encoding = Encoding::kAnsi) {
  return ini.Load(test::WriteStageFile(L"in.ini", bytes), encoding);
}

TEST(IniFile, KeepsWhatItReadUpToTheFirstBadLine) {
  const struct {
    std::string text;
    bool whole;
    const char* saved;
  } cases[] = {
      {"[a]", true, "[a]\r\n"},
      {"junk\n[ Net ]\t\r\rSpeed = 100\nspeed=200\n X = b=C \t\n[A]\ne=", true,
       "[a]\r\ne=\r\n[net]\r\nspeed=200\r\nx=b=C\r\n"},
      {"[a]\nk=1\n= 5\nl=2", false, "[a]\r\nk=1\r\n"},
      {"[a]\n; remark\nk=1", false, "[a]\r\n"},
      {"[a]\n[ ]\nk=1", false, "[a]\r\n"},
      {"[]", false, ""},
      {"[a]" + std::string(2 * 1024 * 1024 - 3, '\n'), true, "[a]\r\n"},
      {"[a]" + std::string(2 * 1024 * 1024 - 2, '\n'), false, ""},
  };
  YIniFile ini;
  for (const auto& [text, whole, saved] : cases) {
    EXPECT_EQ(Load(ini, text), whole) << text.substr(0, 40);
    ASSERT_TRUE(ini.Save(test::StagePath(L"out.ini")));
    EXPECT_EQ(test::ReadStageFile(L"out.ini"), saved);
  }
}

TEST(IniFile, ReadsTheEncodingItIsTold) {
  constexpr std::wstring_view kText = L"\uFEFF[网络]\r\nName=游戏\r\nSpeed=12kb";
  const std::pair<Encoding, std::string> files[] = {
      {Encoding::kUtf8, WideToUtf8(kText)}, {Encoding::kUtf16, std::string{BytesOfText(kText)}}};
  for (const auto& [encoding, bytes] : files) {
    YIniFile ini;
    EXPECT_TRUE(Load(ini, bytes, encoding));
    EXPECT_EQ(ini.GetString(L"网络", L"NAME"), L"游戏");
    EXPECT_EQ(ini.GetInt(L"网络", L"speed"), 12);
    EXPECT_EQ(ini.GetInt(L"网络", L"other"), 0);
  }
}

TEST(IniFile, AFailedSaveLeavesTheOldFileWhole) {
  const std::wstring path = test::WriteStageFile(L"old.ini", "[old]");
  YIniFile ini;
  ini.SetInt(L"New", L"Key", -3);

  // Takes the place where the new text would be written.
  const std::wstring draft = Format(L"%s.%lu.new", path, GetCurrentThreadId());
  ASSERT_TRUE(CreateDirectoryW(draft.c_str(), nullptr));
  EXPECT_FALSE(ini.Save(path));
  EXPECT_EQ(test::ReadStageFile(L"old.ini"), "[old]");

  RemoveDirectoryW(draft.c_str());
  EXPECT_TRUE(ini.Save(path));
  EXPECT_EQ(test::ReadStageFile(L"old.ini"), "[new]\r\nkey=-3\r\n");
}

}  // namespace
