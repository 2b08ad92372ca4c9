#pragma once

#include "common/event.h"
#include "common/win/handles.h"
#include "simulator/harness/harness.h"
#include "simulator/host_window/host_window.h"

namespace sim {

// The whole simulated suite at work: the monitor, the programs of the catalog, and the host with
// the panel in view. All of it ends with this object. The constructor throws when a part fails.
class DemoSuite {
 public:
  DemoSuite();
  ~DemoSuite();

  Harness& harness() { return harness_; }
  HostWindow& host() { return host_; }

 private:
  // The gauge shows what the suite's float window tells it, so this thread plays that part.
  void ReportDownloadSpeed(HWND panel) const;

  Harness harness_;
  HostWindow host_;
  YEvent stop_;
  UniqueHandle reporter_;
};

}  // namespace sim
