#include "tests/support/suite_records.h"

#include <windows.h>

#include <ranges>

#include "common/files.h"
#include "tests/support/stage.h"

namespace test {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  for (const auto line : std::views::split(text, '\n')) {
    if (!line.empty()) lines.emplace_back(line.begin(), line.end());
  }
  return lines;
}

std::vector<std::string> TakeReports() {
  const std::wstring path = StagePath(L"usage_reports.txt");
  const std::string text = ReadWholeFile(path).value_or("");
  DeleteFileW(path.c_str());
  return SplitLines(text);
}

std::string StoredRecord() { return ReadWholeFile(StagePath(kRecordFile)).value_or(""); }

void StoreRecord(const std::string& json) { WriteStageFile(kRecordFile, json); }

}  // namespace test
