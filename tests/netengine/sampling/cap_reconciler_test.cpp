#include "netengine/sampling/cap_reconciler.h"

#include <windows.h>

#include <vector>

#include <gmock/gmock.h>

#include "common/text.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr bool kLiftForeignCaps = true;

class CapReconcilerTest : public testing::Test {
 protected:
  // The commands of one pass, as "pid download/upload". Only delivered ones change the monitor.
  std::vector<std::wstring> Pass(bool lift_foreign_caps = false) {
    std::vector<YFlowRow> rows = monitor_;
    reconciler_.Reconcile(rows, wanted_, lift_foreign_caps);
    if (delivers_) monitor_ = rows;
    wanted_.download.erased.clear();
    wanted_.upload.erased.clear();
    return std::exchange(sent_, {});
  }

  std::vector<YFlowRow> monitor_;
  ByDirection<WantedCaps> wanted_;
  bool delivers_ = true;

 private:
  std::vector<std::wstring> sent_;
  CapReconciler reconciler_{[this](const CapCommand& command) {
    sent_.push_back(Format(L"%u %u/%u", command.pid, command.download, command.upload));
    return delivers_;
  }};
};

TEST_F(CapReconcilerTest, SendsEachProcessTheCapsThatDifferTogetherWithItsOtherCap) {
  monitor_ = {{8, L"a", {0, 7}}, {12, L"a", {500, 0}}, {16, L"b"}, {20, L"c"}};
  wanted_.download.by_path = {{L"a", 500}, {L"b", 600}};
  wanted_.upload.by_path = {{L"b", 70}};
  EXPECT_THAT(Pass(), ElementsAre(L"8 500/7", L"16 600/0", L"16 600/70"));
  EXPECT_THAT(Pass(), IsEmpty());
}

TEST_F(CapReconcilerTest, NeverCapsTheKernelOrTheServiceHostButFreesThem) {
  wchar_t windows_folder[MAX_PATH];
  GetWindowsDirectoryW(windows_folder, MAX_PATH);
  const std::wstring service_host = ToLower(windows_folder) + L"\\system32\\svchost.exe";
  monitor_ = {{0, L"a"}, {4, L"a"}, {8, service_host, {9, 0}}, {12, L"c:\\svchost.exe"}};
  wanted_.download.by_path = {{L"a", 500}, {service_host, 500}, {L"c:\\svchost.exe", 500}};
  EXPECT_THAT(Pass(), ElementsAre(L"12 500/0"));

  wanted_.download.by_path.erase(service_host);
  EXPECT_THAT(Pass(kLiftForeignCaps), ElementsAre(L"8 0/0"));
}

TEST_F(CapReconcilerTest, LiftsForeignCapsOnlyWhenAllowedAndOneProcessOfAnImageAtATime) {
  monitor_ = {{8, L"a", {500, 70}}, {12, L"a", {500, 0}}};
  EXPECT_THAT(Pass(), IsEmpty());
  EXPECT_THAT(Pass(kLiftForeignCaps), ElementsAre(L"8 0/70", L"8 0/0"));
  EXPECT_THAT(Pass(kLiftForeignCaps), ElementsAre(L"12 0/0"));
}

TEST_F(CapReconcilerTest, LiftsItsOwnCapFromEveryProcessUntilThatHasWorked) {
  monitor_ = {{8, L"a", {500, 70}}, {12, L"a", {500, 0}}, {16, L"foreign", {500, 0}}};
  wanted_.download.erased = {L"a"};
  delivers_ = false;
  EXPECT_THAT(Pass(), ElementsAre(L"8 0/70", L"12 0/0"));
  delivers_ = true;
  EXPECT_THAT(Pass(), ElementsAre(L"8 0/70", L"12 0/0"));

  // A process that was idle comes back with the cap, and somebody else caps a freed one.
  monitor_.push_back({20, L"a", {500, 0}});
  monitor_[0].applied.download = 123;
  EXPECT_THAT(Pass(), ElementsAre(L"20 0/0"));
}

TEST_F(CapReconcilerTest, KeepsACapThatWasErasedAndWantedAgainBetweenPasses) {
  monitor_ = {{8, L"a", {500, 0}}};
  wanted_.download = {.by_path = {{L"a", 500}}, .erased = {L"a"}};
  EXPECT_THAT(Pass(kLiftForeignCaps), IsEmpty());
}

}  // namespace
