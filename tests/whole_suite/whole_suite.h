#pragma once

#include <cstdint>

#include "simulator/harness/harness.h"
#include "simulator/host_window/host_window.h"
#include "simulator/panel_driver/panel_driver.h"

namespace test {

// The staged suite at work around flowpane.dll: the monitor in its own process, and this process
// as the host. The module is reached only as a host reaches it, and is not loaded before the host
// is told to, so the stage may still be changed after construction. Failures throw.
class WholeSuite {
 public:
  // Bytes per second. In KB/s it divides evenly by the length of the cap tip's sliders.
  static constexpr uint32_t kLineSpeed = 6000 * 1024;

  // Starts the monitor, and points every speed test at it.
  WholeSuite();

  // Saves the line's speed as an earlier run would have, which spares the panel its speed test.
  static void RememberLineSpeed();

  // Shows the panel and waits until it lists programs, with no speed test covering them.
  [[nodiscard]] bool OpenPanel();

  // Hides, destroys and releases the panel and unloads the module, as the host does when it ends.
  void ClosePanel();

  // On the port of the one before, and enforcing no caps.
  void RestartMonitor() { harness_.StartMonitor(harness_.port()); }

  sim::Harness& harness() { return harness_; }
  sim::HostWindow& host() { return host_; }

  // Good until the panel is destroyed.
  sim::PanelDriver panel() const { return sim::PanelDriver{host_.tab_window()}; }

 private:
  sim::Harness harness_;
  sim::HostWindow host_;
};

}  // namespace test
