#pragma once

#include <span>

#include "sdk/flow_section.h"

class INetFluxObserver {
 public:
  // The live records of one sample, on the sampler's thread. They are valid only during the call.
  virtual void OnFlux(std::span<const YFlowRecord> records) = 0;

 protected:
  ~INetFluxObserver() = default;
};
