#include "tests/whole_suite/whole_suite.h"

#include <string>

#include "common/text.h"
#include "tests/support/speed_test_list.h"
#include "tests/support/stage.h"
#include "tests/support/waiting.h"

namespace test {

WholeSuite::WholeSuite() {
  harness_.SetLineSpeed(kLineSpeed);
  harness_.StartMonitor();
  PointSpeedTestAt(harness_.port());
  WriteSetting(L"speed_test_urls", L"1",
               Format(L"http://127.0.0.1:%u/fallback.dat", harness_.port()).c_str());
}

// "_" is the key of a network without a gateway. Any other network borrows the speed saved last.
void WholeSuite::RememberLineSpeed() {
  WriteStageFile(L"data\\netuser.ini",
                 "[pre]\r\nkey=_\r\n[speed]\r\n_=" + std::to_string(kLineSpeed) + "\r\n");
}

bool WholeSuite::OpenPanel() {
  return host_.Open() && sim::PageDriver::WaitUntil([this] { return panel().IsListShown(); });
}

void WholeSuite::ClosePanel() {
  host_.Hide();
  host_.UnloadModule();
  PumpMessages();
}

}  // namespace test
