#include "netengine/processes/process_terminator.h"

#include <gtest/gtest.h>

#include "simulator/harness/harness.h"
#include "tests/support/waiting.h"

namespace {

TEST(ProcessTerminator, MatchesWholeComponentsOnly) {
  const struct {
    const wchar_t* a;
    const wchar_t* b;
    bool match;
  } cases[] = {
      {L"x.exe", L"x.exe", true},
      {L"\\device\\v2\\app\\x.exe", L"x.exe", true},
      {L"\\device\\v2\\app\\x.exe", L"\\app\\x.exe", true},
      {L"\\device\\v2\\app\\x.exe", L"c:\\app\\x.exe", true},
      {L"\\device\\v2\\app\\box.exe", L"x.exe", false},
      {L"box.exe", L"x.exe", false},
      {L"\\device\\v2\\old\\app\\x.exe", L"c:\\app\\x.exe", false},
      {L"\\device\\v2\\app\\x.exe", L"\\device\\v3\\app\\x.exe", false},
      {L"\\device\\v2\\device\\v3\\x.exe", L"\\device\\v3\\x.exe", false},
      {L"c:\\app\\x.exe", L"d:\\app\\x.exe", false},
      {L"x.exe", L"", false},
      {L"", L"", false},
  };
  for (const auto& [a, b, match] : cases) {
    EXPECT_EQ(ImagePathsMatch(a, b), match) << testing::PrintToString(std::pair{a, b});
    EXPECT_EQ(ImagePathsMatch(b, a), match) << testing::PrintToString(std::pair{b, a});
  }
}

TEST(ProcessTerminator, EndsEveryProcessOfAnImageButNeverItsOwn) {
  sim::Harness harness;
  const uint32_t first = harness.StartProgram(L"X.exe");
  const uint32_t second = harness.StartProgram(L"X.exe");
  const uint32_t elsewhere = harness.StartProgram(L"other\\X.exe");
  const UniqueHandle ended{OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, second)};

  ProcessPathMap map;
  ASSERT_TRUE(BuildProcessPathMap(map));
  ASSERT_TRUE(map.contains(GetCurrentProcessId()));
  EXPECT_EQ(TerminateProcessesByPath(map, map[GetCurrentProcessId()]), 0);
  EXPECT_EQ(TerminateProcessesByPath(map, L""), 0);

  const uint32_t pids[] = {first, 0x7000'0000};
  const std::set<std::wstring> paths = PidsToPaths(map, pids);
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(TerminateProcessesByPath(map, *paths.begin()), 2);
  EXPECT_TRUE(test::WaitUntil([&] { return HasProcessEnded(first) && HasProcessEnded(second); }));
  EXPECT_FALSE(HasProcessEnded(elsewhere));

  DWORD exit_code = 0;
  GetExitCodeProcess(ended.get(), &exit_code);
  EXPECT_EQ(exit_code, 0xFFFF'FFFF);
}

}  // namespace
