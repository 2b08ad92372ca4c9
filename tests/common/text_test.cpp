#include "common/text.h"

#include <gtest/gtest.h>

namespace {

TEST(Text, ConvertsIntoABufferOnlyWhatFits) {
  wchar_t wide[4];
  EXPECT_STREQ(Utf8ToWide(wide, "网络x", 4), L"网络x");
  EXPECT_EQ(Utf8ToWide(wide, "four", 4), nullptr);
  EXPECT_STREQ(wide, L"");
  char narrow[4];
  EXPECT_STREQ(WideToMultiByte(narrow, L"网", 4, CP_UTF8), "网");
  EXPECT_EQ(WideToMultiByte(narrow, L"网x", 4, CP_UTF8), nullptr);
}

TEST(Text, FormatsAndLowersBeyondAscii) {
  const std::wstring name(500, L'网');
  EXPECT_EQ(Format(L"%s|%s|%I64u", name, L"x", UINT64_MAX), name + L"|x|18446744073709551615");
  EXPECT_EQ(ToLower(L"C:\\ÄPP\\网.EXE"), L"c:\\äpp\\网.exe");
}

}  // namespace
