#pragma once

#include <optional>

// What the panel costs the process that hosts it, the suite's libraries included.
struct HostCosts {
  double create_ms = 0;
  double destroy_ms = 0;
  double shown_percent = 0;  // Of one core.
  double hidden_percent = 0;
  double working_set_bytes = 0;  // Growth, from before the module is loaded to its being in use.
  double private_bytes = 0;
};

// Hosts the staged module, which this process must not have loaded before. Takes half a minute.
// Nothing when the panel does not come to list programs.
std::optional<HostCosts> MeasureHostCosts();

// How long Destroy holds the window thread in a host that only opens the panel and waits until
// its engine is at work, in whatever suite this process finds.
std::optional<double> MeasureDestroy();
