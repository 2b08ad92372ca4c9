#include "common/log.h"

#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "common/files.h"
#include "common/thread.h"
#include "tests/support/registry_value.h"
#include "tests/support/stage.h"

namespace {

constexpr wchar_t kLogFile[] = L"log\\flowpane.log";
constexpr size_t kTenMebibytes = 10 * 1024 * 1024;
const std::string kOpening = std::string(69, '=') + "\r\n\r\n";

void WriteLine(uint32_t number) {
  YLog& log = YLog::Begin();
  log.WriteNumber(number);
  log.WriteText(L" 网 ");
  log.WriteNumber(number);
  log.EndLine();
}

TEST(Log, ContinuesAFileOfTenMebibytesWithWholeLines) {
  test::WriteStageFile(kLogFile, std::string(kTenMebibytes, 'x'));
  UniqueHandle threads[4];
  for (uint32_t number = 0; UniqueHandle & thread : threads) {
    thread = StartThread([own = number++] {
      for (int line = 0; line < 100; ++line) WriteLine(own);
      return 0;
    });
  }
  for (UniqueHandle& thread : threads) JoinThread(thread);

  const std::string written = test::ReadStageFile(kLogFile).substr(kTenMebibytes);
  ASSERT_TRUE(written.starts_with(kOpening));
  const std::regex whole{R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\|~\d{4,}\| (\d) 网 \1\r)"};
  std::istringstream lines{written.substr(kOpening.size())};
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    ASSERT_TRUE(std::regex_match(line, whole)) << line;
  }
  EXPECT_EQ(count, 400);
}

TEST(Log, StartsALargerFileAnew) {
  test::WriteStageFile(kLogFile, std::string(kTenMebibytes + 1, 'x'));
  WriteLine(1);
  EXPECT_TRUE(test::ReadStageFile(kLogFile).starts_with("\xEF\xBB\xBF" + kOpening));
}

TEST(Log, MakesNoFolder) {
  WriteLine(1);
  EXPECT_FALSE(FileExists(test::StagePath(kLogFile)));
}

TEST(Log, IsSwitchedOnByANonZeroNumberOnly) {
  const auto enabled_by = [](const auto& value) {
    const test::ScopedRegistryValue on{L"Software\\Corvane\\antivirus\\sysopt", L"needWriteLog",
                                       value};
    return IsLogEnabled();
  };
  EXPECT_FALSE(IsLogEnabled());
  EXPECT_TRUE(enabled_by(DWORD{2}));
  EXPECT_FALSE(enabled_by(DWORD{0}));
  EXPECT_FALSE(enabled_by(std::wstring{L"1"}));
}

}  // namespace
