#pragma once

#include <memory>

#include "common/suite_use.h"
#include "netengine/engine_launcher.h"
#include "netengine/network_engine.h"
#include "netengine/network_mode.h"
#include "sdk/net_optimize.h"

// Lets the host drive an engine of its own, without the panel. The engine starts on a thread of
// its own, which Start waits for a short while, so that a library that never answers cannot keep
// the host waiting. A mode set meanwhile reaches the engine once it has started, in the order
// given, and is answered as the engine would answer it.
class YNetOptimize final : public INetOptimize {
 public:
  BOOL IsValid() override { return TRUE; }
  BOOL Start() override;
  BOOL Stop() override;
  BOOL Refresh() override;
  int SetMode(IBundle* request) override;
  void Release() override;

 private:
  // The engine, once it has started. Waits up to `timeout_ms` for a start under way.
  INetworkEngine* Engine(DWORD timeout_ms = 0);

  // An engine that Release leaves running uses the suite for what is left of the process.
  std::unique_ptr<SuiteUse> suite_use_ = std::make_unique<SuiteUse>();
  YEngineLauncher launcher_;
  bool launched_ = false;
  int pending_mode_ = kModeNone;      // The last mode posted to the engine that is starting.
  INetworkEngine* engine_ = nullptr;  // Given back by Stop alone: Release leaves it running.
};
