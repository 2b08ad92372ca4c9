#include "common/md5.h"

#include <string>

#include <gtest/gtest.h>

#include "common/text.h"

TEST(Md5, AgreesWithKnownDigestsAroundTheBlockBorders) {
  const struct {
    std::string bytes;
    const wchar_t* digest;
  } cases[] = {
      {"", L"d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", L"900150983cd24fb0d6963f7d28e17f72"},
      {std::string(55, 'a'), L"ef1772b6dff9a122358552954ad0df65"},
      {std::string(56, 'a'), L"3b0c8ac703f828b04c6c197006d17218"},
      {std::string(64, 'a'), L"014842d480b571495a4a0363793f7367"},
      {std::string(1000, '\xE9'), L"5bbd330398aec2e7d0ebcfa68068ec64"},
  };
  for (const auto& [bytes, digest] : cases) {
    std::wstring hex;
    for (const uint8_t byte : Md5(bytes)) hex += Format(L"%02x", byte);
    EXPECT_EQ(hex, digest) << bytes.size() << " bytes";
  }
}
