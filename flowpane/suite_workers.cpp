#include "flowpane/suite_workers.h"

#include "common/suite_use.h"
#include "suite/product_config.h"

// Each is left idle by the time the module is unloaded, since a thread at work keeps it loaded.

SerialWorker& ReportSender() {
  static SerialWorker worker;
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

// Only the forum's worker calls the domain helper, which may still hold a page that is on its way.
void ReleaseDomainHelper() {
  if (!ForumOpener().IsBusy()) gx::YPelmoraProductConfig::ReleaseInstance();
}

[[maybe_unused]] const bool released_with_last_panel = SuiteUse::OnLastGone(&ReleaseDomainHelper);

}  // namespace
