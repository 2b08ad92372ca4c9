#include "common/json/document.h"

#include <gtest/gtest.h>

namespace gx::TgJson {
namespace {

TEST(Json, ReadsAndWritesCompactText) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"{}", L"{}"},
      {L" [ ]", L"[]"},
      {L"12abc", L"12"},
      {L"true x", L"true"},
      {L"4294967297", L"1"},
      {L"-2147483648", L"-2147483648"},
      {LR"({"b" : [1, -7, null, false], "a":{}, "B":1, "B":2})",
       LR"({"B":2,"a":{},"b":[1,-7,null,false]})"},
      {LR"("a\u0041/\"\\\b\f\n\r\t\u0001\u007F\u00e9\u4E2D")",
       LR"("aA\/\"\\\b\f\n\r\t\u0001\u007f\u00e9中")"},
  };
  for (const auto& [text, dump] : cases) {
    Document document;
    EXPECT_TRUE(document.Parse(text)) << text;
    EXPECT_EQ(document.Dump(), dump);
  }
}

TEST(Json, SaysWhereTheTextIsWrong) {
  const std::pair<const wchar_t*, Error> cases[] = {
      {L" true", {1, 1, 2}},
      {L"null", {1, 1, 1}},
      {L"[1,2", {1, 1, 1}},
      {L"{a", {3, 1, 2}},
      {LR"({"a":1,})", {3, 1, 8}},
      {LR"({"abc)", {4, 1, 6}},
      {LR"({"a":-)", {5, 1, 7}},
      {LR"({"a"1})", {6, 1, 5}},
      {LR"({"a":1.5})", {7, 1, 7}},
      {LR"({"a\u00G1":1})", {8, 1, 5}},
      {LR"({"\u0000":1})", {8, 1, 4}},
      {L"{\"a\":\n [1,]}", {9, 2, 5}},
  };
  for (const auto& [text, error] : cases) {
    Document document;
    EXPECT_FALSE(document.Parse(text)) << text;
    EXPECT_EQ(document.error(), error) << text;
    EXPECT_EQ(document.Dump(), L"");
  }
}

TEST(Json, LimitsNesting) {
  const auto nested = [](int depth) {
    return std::wstring(depth, L'[') + std::wstring(depth, L']');
  };
  Document document;
  EXPECT_TRUE(document.Parse(nested(256)));
  EXPECT_FALSE(document.Parse(nested(257)));
  EXPECT_FALSE(document.Parse(nested(1'000'000)));
}

TEST(Json, HandlesMakeWhatTheyAreAskedFor) {
  Document document;
  document.Member(L"netmode").SetLong(2);
  document.Member(L"count").SetLong(0);
  EXPECT_EQ(document.Dump(), LR"({"count":0,"netmode":2})");

  const Handle first = document.Member(L"count").Element(0);
  document.Member(L"count").Element(2).Member(L"id").SetLong(7);
  first.SetLong(1);
  EXPECT_EQ(document.Member(L"count").Element(-1).value(), nullptr);
  EXPECT_EQ(document.Member(L"missing").AsLong(), 0);
  EXPECT_EQ(document.Dump(), LR"({"count":[1,null,{"id":7}],"missing":null,"netmode":2})");

  // A root is never replaced.
  ASSERT_TRUE(document.Parse(L"5"));
  document.Member(L"a").SetLong(1);
  document.SetLong(6);
  EXPECT_EQ(document.AsLong(), 5);
}

TEST(Json, WritesThePrettyForm) {
  Document document;
  ASSERT_TRUE(document.Parse(LR"({"a":[1,2]})"));
  std::wstring text;
  document.value()->Write(text, true, 0, 2);
  EXPECT_EQ(text, L"{\r\n  \"a\" : [\r\n    1,\r\n    2\r\n  ]\r\n}");
}

}  // namespace
}  // namespace gx::TgJson
