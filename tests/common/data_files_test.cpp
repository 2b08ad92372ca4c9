#include "common/data_files.h"

#include <gtest/gtest.h>

#include "tests/common/samples.h"
#include "tests/support/stage.h"

namespace {

using test::WithNumber;

TEST(Container, ChecksItsHeader) {
  const std::string good = test::MakeContainer("payload");
  TgDatLibContent content;
  ASSERT_TRUE(content.Load(test::WriteStageFile(L"c.dat", good)));
  EXPECT_EQ(content.payload(), "payload");

  const std::pair<const char*, std::string> damaged[] = {
      {"magic", "X" + good.substr(1)},
      {"short header", WithNumber(good.substr(0, 79), 24, 79)},
      {"total size", good + "x"},
      {"payload past the end", WithNumber(good, 40, 8)},
      {"length that wraps", WithNumber(good, 40, 0xFFFFFFB1)},
      {"kind", WithNumber(good, 44, 2)},
  };
  for (const auto& [fault, bytes] : damaged) {
    EXPECT_FALSE(content.Load(test::WriteStageFile(L"c.dat", bytes))) << fault;
    EXPECT_EQ(content.payload(), "") << fault;
  }
}

TEST(TmpFile, IsDescrambledWithTheKeyOfTheSettings) {
  test::WriteSetting(L"keys", L"tmp_file_key", L"0x20");
  EXPECT_EQ(ReadTmpDataFile(test::WriteStageFile(L"t.dat", ".tmpBODY")), "body");
  for (const char* bytes : {"", ".tm", ".tmp", ".TMPbody"}) {
    EXPECT_EQ(ReadTmpDataFile(test::WriteStageFile(L"t.dat", bytes)), std::nullopt) << bytes;
  }
}

TEST(TmpFile, CountsAsMissingWithoutAKey) {
  test::WriteSetting(L"keys", L"tmp_file_key", nullptr);
  EXPECT_EQ(ReadTmpDataFile(test::WriteStageFile(L"t.dat", ".tmpBODY")), std::nullopt);
}

TEST(DatXmlReader, WalksTheClasses) {
  YDatXmlReader reader;
  ASSERT_TRUE(reader.Parse(R"(<root><x/><class url="http://测/"/><y/><class/></root>)"));
  reader.set_cursor(reader.FindPath());
  std::wstring url;
  EXPECT_TRUE(reader.GetUrl(url));
  EXPECT_EQ(url, L"http://测/");
  EXPECT_TRUE(reader.MoveTo("class"));
  EXPECT_FALSE(reader.GetUrl(url));
  EXPECT_EQ(url, L"");
  EXPECT_FALSE(reader.MoveTo(""));
  EXPECT_NE(reader.cursor(), nullptr);

  ASSERT_TRUE(reader.Parse("<list><class/></list>"));
  EXPECT_EQ(reader.FindPath(), nullptr);
}

TEST(DatXmlReader, RefusesEndlessNestingButNotLongLists) {
  const auto repeated = [](std::string_view piece) {
    std::string text = "<root>";
    for (int i = 0; i < 100'000; ++i) text += piece;
    return text + "</root>";
  };
  YDatXmlReader reader;
  // In the last four the comment opening is none to the parser: it lies in a declaration's
  // value, in a character reference, or behind a lead byte that swallows it.
  for (const char* piece :
       {"<a>", "<a b='/>'>", "<a><!-- </a> -->", "<a><!--></a>-->", "<1'><a><1'/>",
        "<?xml version='><!--'?><a>", "<a>&#x<!--x;", "<a b='\xF0'><!--'>", "<a>\xF0<!--"}) {
    EXPECT_FALSE(reader.Parse(repeated(piece))) << piece;
  }
  for (const char* piece :
       {"<a b='>'/><c></c><1>", "<a b='\u4E2D'>&lt;\u6587</a><![CDATA[<c>]]>"}) {
    EXPECT_TRUE(reader.Parse(repeated(piece))) << piece;
  }
}

}  // namespace
