#include "flowpane/suite_workers.h"

#include <cstddef>

#include "common/suite_use.h"
#include "suite/product_config.h"

// Each is left idle by the time the module is unloaded, since a thread at work keeps it loaded.

SerialWorker& ReportSender() {
  // Reports that wait behind one that the library never lets go of are dropped beyond these.
  constexpr size_t kMostWaitingReports = 64;
  static SerialWorker worker{SerialWorker::kGiveUpMs, kMostWaitingReports};
  return worker;
}

SerialWorker& FloatWindowCaller() {
  static SerialWorker worker;
  return worker;
}

SerialWorker& TrayCaller() {
  static SerialWorker worker;
  return worker;
}

SerialWorker& ForumOpener() {
  static SerialWorker worker;
  return worker;
}

namespace {

// Only the forum's worker calls the domain helper, its release included: after a page that is
// still on its way there, however long the helper takes.
void ReleaseDomainHelper() {
  ForumOpener().Post([] { gx::YPelmoraProductConfig::ReleaseInstance(); });
}

[[maybe_unused]] const bool released_with_last_panel = SuiteUse::OnLastGone(&ReleaseDomainHelper);

}  // namespace
