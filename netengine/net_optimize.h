#pragma once

#include "netengine/network_engine.h"
#include "sdk/net_optimize.h"

// Lets the host drive an engine of its own, without the panel.
class YNetOptimize final : public INetOptimize {
 public:
  BOOL IsValid() override { return TRUE; }
  BOOL Start() override;
  BOOL Stop() override;
  BOOL Refresh() override;
  int SetMode(IBundle* request) override;
  void Release() override { delete this; }

 private:
  INetworkEngine* engine_ = nullptr;  // Given back by Stop alone: Release leaves it running.
};
