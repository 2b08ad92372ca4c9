#include "flowpane/list/soft_list_model.h"

#include <gmock/gmock.h>

#include "netengine/net_soft_empty.h"
#include "tests/flowpane/support/fake_engine.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::Field;

auto Program(int softid) { return Field(&YSoftInfo::softid, softid); }
auto Pid(uint32_t pid) { return Field(&YProcEntry::pid, pid); }

TEST(SoftListModel, OrdersProgramsAndTheProcessesOfGroups) {
  const std::vector<YProcEntry> processes{Process(1, 10), Process(2, 90'000, 0, false),
                                          Process(3, 5, 6)};
  FakeEngine engine;
  engine.Add(kOtherSoftwareId, processes);
  engine.Add(10, {Process(4, 5000)});
  engine.Add(11, {Process(5, 3000, 4000)}, kStateUserCapped);
  engine.Add(12, {Process(6, 10)}, kStateProtected);
  engine.Add(13, processes);
  engine.Add(14, {Process(7, 0x1'0000'0000)});

  YNetSoftListModel model;
  model.set_engine(&engine);
  EXPECT_EQ(model.Rebuild(), 6);
  EXPECT_THAT(model.programs(), ElementsAre(Program(12), Program(14), Program(13), Program(11),
                                            Program(10), Program(kOtherSoftwareId)));
  EXPECT_THAT(model.Find(kOtherSoftwareId)->processes, ElementsAre(Pid(3), Pid(1), Pid(2)));
  EXPECT_THAT(model.Find(13)->processes, ElementsAre(Pid(1), Pid(2), Pid(3)));

  YNetSoftEmpty placeholder;
  model.set_engine(&placeholder);
  EXPECT_EQ(model.Rebuild(), 0);
  model.set_engine(nullptr);
  EXPECT_EQ(model.Rebuild(), 0);
  EXPECT_EQ(model.Find(13), nullptr);
}

TEST(SoftListModel, RemovingAProcessNeverTakesMoreThanTheTotal) {
  FakeEngine engine;
  engine.Add(7, {Process(1, 500, 30), Process(2, 100, 40)}).totals[kDownloadCounter] = 200;
  YNetSoftListModel model;
  model.set_engine(&engine);
  model.Rebuild();
  EXPECT_FALSE(model.RemoveProcess(8, 1));
  EXPECT_TRUE(model.RemoveProcess(7, 1));
  EXPECT_EQ(model.Find(7)->totals, (YCounters{0, 40}));
}

}  // namespace
}  // namespace test
