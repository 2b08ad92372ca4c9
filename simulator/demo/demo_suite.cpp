/*
 * Starts the monitor, the catalog's programs and the panel in turn, then a thread that about once
 * a second adds up the download rates granted on the board and posts the sum to the panel. The
 * destructor signals the stop event and joins that thread while the event it waits on still
 * exists.
 */
#include "simulator/demo/demo_suite.h"

#include <stdexcept>
#include <string>

#include "common/thread.h"
#include "simulator/harness/speed_test_list.h"

namespace sim {
namespace {

constexpr uint32_t kKb = 1024;

// 60 Mbit, of which the catalog's programs take nearly half.
constexpr uint32_t kLineSpeed = 7680 * kKb;
constexpr DWORD kReportPeriodMs = 1000;

}  // namespace

DemoSuite::DemoSuite() {
  harness_.SetLineSpeed(kLineSpeed);
  harness_.StartMonitor();
  PointSpeedTestAt(harness_.port());
  harness_.StartCatalog();

  if (!host_.Open()) {
    throw std::runtime_error("cannot open the panel: error " + std::to_string(GetLastError()));
  }
  if (!host_.tab_window()) throw std::runtime_error("the panel has no page engine");
  if (stop_.Create(true)) {
    reporter_ = StartMemberThread(this, &DemoSuite::ReportDownloadSpeed, host_.tab_window());
  }
}

DemoSuite::~DemoSuite() {
  stop_.Set();
  JoinThread(reporter_);
}

void DemoSuite::ReportDownloadSpeed(HWND panel) const {
  constexpr uint64_t kHundredths = 100;
  const SharedMemory<Board> board = OpenBoard();
  while (!stop_.Wait(kReportPeriodMs)) {
    uint64_t total = 0;
    for (const Board::Program& program : board->programs) total += program.Granted().download;
    // Goes out in hundredths of a kilobyte: 1536 bytes give 1536 * 100 / 1024 = 150. Dividing last
    // keeps the fraction.
    PostMessageW(panel, kDownloadSpeedMessage, 0, static_cast<LPARAM>(total * kHundredths / kKb));
  }
}

}  // namespace sim
