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

// How long Release holds the window thread after Destroy, with `library` stuck from then on. The
// panel has first opened the forum page through the domain helper, and its engine has heard of
// processes, so that the module holds an object of each library that it keeps for its panels. The
// forum's link is offered off line, and goes through the helper without the tray.
std::optional<double> MeasurePanelRelease(const wchar_t* library);

// The same for the engine that GetYNetOptimize gives, released after Stop.
std::optional<double> MeasureEngineRelease(const wchar_t* library);
