#include "common/zip_archive.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "tests/common/samples.h"
#include "tests/support/stage.h"

namespace {

UniqueZipArchive Open(std::string_view bytes, const char* password) {
  return UniqueZipArchive{ZipArchiveOpen(test::WriteStageFile(L"归档.zip", bytes), password)};
}

TEST(ZipArchive, ExtractsWithThePasswordInPieces) {
  const UniqueZipArchive archive = Open(test::Fixture(L"LOCKED_ZIP"), "sesame");
  ZipEntry entry;
  ASSERT_EQ(ZipArchiveGetItem(archive.get(), entry, 0), kZipOk);
  ASSERT_EQ(entry.uncompressed_size, 9000u);

  std::string text(9000, '\0');
  EXPECT_EQ(ZipArchiveExtract(archive.get(), 0, text.data(), 8000), kZipMoreData);
  EXPECT_EQ(ZipArchiveExtract(archive.get(), 0, &text[8000], 1000), kZipOk);
  EXPECT_TRUE(text.starts_with("flowpane flowpane") && text.ends_with("flowpane flowpane "));

  for (const auto& [index, content] : {std::pair{2, "in the clear"}, {1, "short"}}) {
    char buffer[64] = {};
    EXPECT_EQ(ZipArchiveExtract(archive.get(), index, buffer, sizeof(buffer)), kZipOk);
    EXPECT_STREQ(buffer, content);
  }
}

TEST(ZipArchive, TellsAWrongPasswordFromDamage) {
  std::string bytes{test::Fixture(L"LOCKED_ZIP")};
  char buffer[10'000];
  for (const char* password : {"Sesame", static_cast<const char*>(nullptr)}) {
    for (const int index : {0, 1}) {
      EXPECT_EQ(ZipArchiveExtract(Open(bytes, password).get(), index, buffer, sizeof(buffer)),
                kZipWrongPassword);
    }
  }
  bytes[bytes.find("in the clear")] = 'o';
  EXPECT_EQ(ZipArchiveExtract(Open(bytes, "sesame").get(), 2, buffer, sizeof(buffer)),
            kZipDecompressionFailed);
  EXPECT_FALSE(Open("no archive", nullptr));
}

TEST(ZipArchive, ListsConfinedNamesAndAttributes) {
  const std::pair<std::wstring, uint32_t> expected[] = {
      {L"x\\a.txt", 0x27},
      {L"abs/b.txt", 0x21},
      {L"up.txt", 0x20},
      {L"up/", 0x30},
      {L"", 0x10},
      {L"..two/目录..txt", 0x20},
      {std::wstring(260, L'目'), 0x20},
  };
  const UniqueZipArchive archive = Open(test::Fixture(L"NAMES_ZIP"), nullptr);
  ZipEntry entry;
  ASSERT_EQ(ZipArchiveGetItem(archive.get(), entry, kZipEntryCount), kZipOk);
  ASSERT_EQ(entry.index, 7);
  for (int index = 6; index >= 0; --index) {
    ASSERT_EQ(ZipArchiveGetItem(archive.get(), entry, index), kZipOk);
    EXPECT_EQ(entry.name, expected[index].first);
    EXPECT_EQ(entry.attributes, expected[index].second) << index;
  }
  EXPECT_EQ(ZipArchiveGetItem(archive.get(), entry, 7), kZipBadArgument);
  EXPECT_EQ(ZipArchiveGetItem(archive.get(), entry, -2), kZipBadArgument);
  EXPECT_EQ(ZipArchiveGetItem(nullptr, entry, 0), kZipBadArgument);
}

}  // namespace
