#include "tests/support/suite_records.h"

#include <windows.h>

#include <ranges>

#include "common/files.h"
#include "common/win/handles.h"
#include "tests/support/stage.h"

namespace test {
namespace {

// Far more than any test sends.
constexpr DWORD kLargestReportFile = 1 << 20;

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  for (const auto line : std::views::split(text, '\n')) {
    if (!line.empty()) lines.emplace_back(line.begin(), line.end());
  }
  return lines;
}

std::vector<std::string> TakeReports() {
  // Another process may append to the file at any moment. So it is read with writing shared, since
  // a report that cannot open the file is dropped, and it is never emptied or deleted, since what
  // came between reading and deleting would be lost. Each call starts where the last one ended.
  static DWORD taken = 0;
  const UniqueHandle file{CreateFileW(StagePath(L"usage_reports.txt").c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr)};
  std::string text(kLargestReportFile, '\0');
  DWORD size = 0;
  if (!file || !ReadFile(file.get(), text.data(), kLargestReportFile, &size, nullptr)) return {};
  text.resize(size);
  if (size < taken) taken = 0;

  // A line still being written waits for the next call.
  const DWORD complete = static_cast<DWORD>(text.rfind('\n') + 1);
  if (complete <= taken) return {};
  const std::string_view fresh = std::string_view{text}.substr(taken, complete - taken);
  taken = complete;
  return SplitLines(fresh);
}

std::string StoredRecord() { return ReadWholeFile(StagePath(kRecordFile)).value_or(""); }

void StoreRecord(const std::string& json) { WriteStageFile(kRecordFile, json); }

}  // namespace test
