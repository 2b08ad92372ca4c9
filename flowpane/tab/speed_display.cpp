// The header's gauge: the line's bandwidth, the speed test and the off-line layer.

#include "flowpane/speed_units.h"
#include "flowpane/tab/net_optimize_tab.h"
#include "flowpane/usage_reports.h"
#include "netengine/network/net_check.h"
#include "pagehost/script_calls.h"

namespace {

constexpr UINT kTestTickMs = 1000;
constexpr wchar_t kShowOffLine[] = L"Cpp2SqSetNetOff";

}  // namespace

INetworkEngine::ISpeedTest* YNetOptimizeTab::SpeedTest() const {
  return engine_ ? engine_->GetSpeedTest() : nullptr;
}

INetworkEngine::ISpeedTest* YNetOptimizeTab::IdleSpeedTest() const {
  ISpeedTest* test = SpeedTest();
  return test && test->IsIdle() ? test : nullptr;
}

uint32_t YNetOptimizeTab::Bandwidth() const {
  ISpeedTest* test = SpeedTest();
  return test ? test->GetBandwidth() : 0;
}

void YNetOptimizeTab::ShowLineState() {
  ISpeedTest* test = IdleSpeedTest();
  if (test && test->NeedTest()) {
    StartSpeedTest();
  } else {
    if (test && test->IsEnvironmentChanged()) SqCallRootFunction(vm(), L"Cpp2SqNetworkEnvChanged");
    SqCallRootFunctionInt(vm(), L"Cpp2SqSetBandwidth", static_cast<int>(Bandwidth()));
  }
  // The probe's answer is read, never awaited: one still to come is shown when it comes.
  line_state_pending_ = test && !YNetCheck::Instance().HasAnswered();
  if (test && !test->IsConnected()) SqCallRootFunction(vm(), kShowOffLine);
}

void YNetOptimizeTab::ShowLateLineState() {
  if (!line_state_pending_ || !YNetCheck::Instance().HasAnswered()) return;
  line_state_pending_ = false;
  ISpeedTest* test = IdleSpeedTest();
  if (test && !test->IsConnected()) SqCallRootFunction(vm(), kShowOffLine);
}

void YNetOptimizeTab::StartSpeedTest() {
  if (ISpeedTest* test = IdleSpeedTest()) test->Start(this);
}

// These four run on the test's thread.

void YNetOptimizeTab::OnStarted() { PostMessage(kTestStartedMessage, 0, 0); }

void YNetOptimizeTab::OnProgress(int percent, uint32_t bytes_per_second) {
  PostMessage(kTestProgressMessage, percent, bytes_per_second);
}

void YNetOptimizeTab::OnFinished() { PostMessage(kTestFinishedMessage, 0, 0); }

void YNetOptimizeTab::OnFailed() { PostMessage(kTestFailedMessage, 0, 0); }

void YNetOptimizeTab::OnSpeedTestStarted() {
  test_speed_ = 0;
  SqCallRootFunction(vm(), L"Cpp2SqStartTestSpeed");
  SetTimer(kTestTimer, kTestTickMs);
  SqCallRootFunctionBool(vm(), L"sqsu_ShowMaskMode", true);
}

void YNetOptimizeTab::OnSpeedTestEnded() {
  KillTimer(kTestTimer);
  if (test_failed_) {
    SqCallRootFunction(vm(), L"Cpp2SqErrorEndTestSpeed");
    SqCallRootFunction(vm(), kShowOffLine);
  } else {
    // The mode's automatic caps are shares of the bandwidth just measured.
    if (engine_) engine_->SetMode(EngineMode());
    SqCallRootFunction(vm(), L"Cpp2SqEndTestSpeed");
    YSendTestReport(reports_, usage_.test_clicked);
  }
  test_failed_ = false;
  usage_.test_clicked = false;
}

void YNetOptimizeTab::OnDownloadSpeed(double kilobytes_per_second) {
  // During a test the gauge is the test's.
  if (!IdleSpeedTest()) return;
  SqCallRootFunctionInt(vm(), L"Cpp2SqSetDownloadSpeed", SpeedFromKilobytes(kilobytes_per_second));
}

void YNetOptimizeTab::RetryNetwork() {
  if (!engine_) return;
  ISpeedTest* test = SpeedTest();
  const bool connected = test && test->IsConnected();
  SqCallRootFunctionInt(vm(), L"Cpp2SqSetNetRefreshResult", connected);
  if (connected) StartSpeedTest();
}
