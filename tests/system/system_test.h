#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "simulator/catalog/catalog.h"
#include "tests/support/debug_output.h"
#include "tests/whole_suite/whole_suite.h"

namespace sim {
void PrintTo(const Rates& rates, std::ostream* out);
}

namespace test {

namespace layout = sim::layout;

inline constexpr uint32_t kKb = 1024;

// A user in front of the panel, with an eye on what the suite is told.
class SystemTest : public testing::Test, public WholeSuite {
 protected:
  static constexpr layout::Row kFirstRow = layout::RowFromTop(0);

  static constexpr uint32_t PercentOfLine(uint32_t percent) { return kLineSpeed / 100 * percent; }

  // What data\netuser.ini holds for the network of its last save; 0 for nothing.
  static uint32_t SavedLineSpeed();

  void TearDown() override;

  // Dispatches messages until the condition holds.
  [[nodiscard]] static bool Eventually(const std::function<bool()>& condition);

  // Until the monitor enforces just these caps on the process.
  [[nodiscard]] testing::AssertionResult AwaitCaps(uint32_t pid, sim::Rates caps);

  // Until so many usage reports, counted from the start of the test, begin with the text.
  [[nodiscard]] testing::AssertionResult AwaitReport(const std::string& start, int count = 1);
  int CountReports(const std::string& start);

  // Until the first row shows a download speed, which the monitor must have published.
  [[nodiscard]] bool AwaitTraffic();

  // Clicks the row's cap button. Answers the tip's window, or null when it does not open.
  HWND OpenTip(layout::Row row);
  [[nodiscard]] bool CloseTip();

  void ChooseMode(layout::Tab tab) { panel().Click(layout::TabButton(tab)); }

  // What is not taken fails the test.
  std::vector<std::string> TakePageErrors() { return page_errors_.Take(); }

 private:
  DebugOutput page_errors_;
  std::vector<std::string> reports_;
};

}  // namespace test
