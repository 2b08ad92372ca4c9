#include "tests/system/system_test.h"

#include <algorithm>
#include <iterator>

#include "common/ini_file.h"
#include "tests/support/stage.h"
#include "tests/support/suite_records.h"

namespace sim {

void PrintTo(const Rates& rates, std::ostream* out) {
  *out << rates.download << " down, " << rates.upload << " up";
}

}  // namespace sim

namespace test {

uint32_t SystemTest::SavedLineSpeed() {
  YIniFile file;
  file.Load(StagePath(L"data\\netuser.ini"), YIniFile::Encoding::kAnsi);
  return file.GetInt(L"speed", file.GetString(L"pre", L"key"));
}

void SystemTest::TearDown() {
  ClosePanel();
  EXPECT_THAT(TakePageErrors(), testing::IsEmpty());
}

bool SystemTest::Eventually(const std::function<bool()>& condition) {
  return sim::PageDriver::WaitUntil(condition);
}

testing::AssertionResult SystemTest::AwaitCaps(uint32_t pid, sim::Rates caps) {
  if (Eventually([&] { return harness().CapsOf(pid) == caps; })) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "the monitor enforces " << testing::PrintToString(harness().CapsOf(pid)) << ", not "
         << testing::PrintToString(caps);
}

testing::AssertionResult SystemTest::AwaitReport(const std::string& start, int count) {
  if (Eventually([&] { return CountReports(start) >= count; })) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the reports are " << testing::PrintToString(reports_);
}

int SystemTest::CountReports(const std::string& start) {
  std::ranges::move(TakeReports(), std::back_inserter(reports_));
  return static_cast<int>(std::ranges::count_if(
      reports_, [&](const std::string& report) { return report.starts_with(start); }));
}

bool SystemTest::AwaitTraffic() {
  return Eventually([this] { return panel().ShowsTraffic(kFirstRow); });
}

HWND SystemTest::OpenTip(layout::Row row) {
  panel().Click(row.cap_button());
  return Eventually([this] { return panel().OpenTip() != nullptr; }) ? panel().OpenTip() : nullptr;
}

bool SystemTest::CloseTip() {
  panel().Click(layout::kTitle);
  return Eventually([this] { return panel().OpenTip() == nullptr; });
}

}  // namespace test
