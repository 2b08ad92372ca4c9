/*
 * Runs process identification on the staged detector and checks the rows it reports. The fixture
 * is itself the listener: it stores each row and then raises a count, and the tests wait on that
 * count before they read the rows.
 */
#include "netengine/identification/net_process.h"

#include <atomic>

#include <gmock/gmock.h>

#include "simulator/catalog/catalog.h"
#include "tests/support/stage.h"
#include "tests/support/waiting.h"

namespace {

class NetProcess : public testing::Test, public IProcessChangeNotify {
 protected:
  void OnProcessChange(uint32_t pid, YProcessRow& row) override {
    EXPECT_EQ(row.pid, pid);
    rows_.push_back(row);
    // Raised last, so whoever sees 2 finds both rows stored.
    ++reports_;
  }

  std::vector<YProcessRow> rows_;
  std::atomic<int> reports_ = 0;
  // Declared last and so destroyed first, while the rows and the count still exist.
  YNetProcess identification_;
};

TEST_F(NetProcess, ReportsKnownAndUnknownProcesses) {
  identification_.Start(this);
  identification_.OnProcessStart(40, L"C:\\Games\\StarVale.exe");
  identification_.OnProcessStart(44, L"C:\\Tools\\unknown.exe");
  ASSERT_TRUE(test::WaitUntil([&] { return reports_ == 2; }));

  EXPECT_EQ(rows_[0].pid, 40u);
  EXPECT_EQ(rows_[0].image_path, L"C:\\Games\\StarVale.exe");
  EXPECT_EQ(rows_[0].identity.softid, sim::kGameId);
  EXPECT_EQ(rows_[0].identity.name, L"星谷远征");
  EXPECT_EQ(rows_[0].identity.kind, kKindGame);
  EXPECT_EQ(rows_[1].pid, 44u);
  EXPECT_EQ(rows_[1].identity, YSoftIdentity{});
}

TEST_F(NetProcess, ReportsNothingWhenTheQueryFails) {
  test::DeleteStageFile(kDetectorLibrary);
  identification_.Start(this);
  identification_.OnProcessStart(40, L"C:\\Games\\StarVale.exe");
  // An absent report cannot be waited for, so one gets 300 ms to turn up.
  test::PumpFor(300);
  EXPECT_EQ(reports_, 0);
}

}  // namespace
