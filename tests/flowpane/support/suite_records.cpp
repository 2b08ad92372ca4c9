/*
 * Gives tests access to what the panel leaves outside itself: usage reports in a stage file, and
 * the user's saved record, reached through the float window's channel.
 */
#include "tests/flowpane/support/suite_records.h"

#include <ranges>

#include <gtest/gtest.h>

#include "common/files.h"
#include "common/text.h"
#include "suite/plinq_client.h"
#include "tests/support/stage.h"

namespace test {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  for (const auto line : std::views::split(text, '\n')) {
    // Drops empty lines, so "a\n\nb\n" gives two and empty text none.
    if (!line.empty()) lines.emplace_back(line.begin(), line.end());
  }
  return lines;
}

std::vector<std::string> TakeReports() {
  const std::wstring path = StagePath(L"usage_reports.txt");
  const std::string text = ReadWholeFile(path).value_or("");
  // Deleted so that the next call sees only newer reports.
  DeleteFileW(path.c_str());
  return SplitLines(text);
}

std::string StoredRecord() {
  YPlinqWindowChannel channel;
  channel.Open(plinq::kFloatWindow);
  channel.Call(plinq::kGetUserRecord);
  return channel.results() ? WideToUtf8(channel.results()->GetString(plinq::kRecordData, L"")) : "";
}

void StoreRecord(const std::string& json) {
  YPlinqWindowChannel channel;
  channel.Open(plinq::kFloatWindow);
  channel.SetRecordData(Utf8ToWide(json));
  // A failed assertion leaves only this function; the calling test runs on.
  ASSERT_EQ(channel.Call(plinq::kUpdateUserRecord), 0);
}

}  // namespace test
