#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "common/win/critical_section.h"
#include "sdk/flow_section.h"

// The module's one reader of the network monitor's flow section. Any thread may use it.
class YFlowSharedMemory {
 public:
  // Kept by each holder of a reference.
  struct Token {
    bool held = false;
  };

  static YFlowSharedMemory& Instance();
  static bool IsServicePresent();

  // S_OK, also when the section is open already, or E_FAIL.
  HRESULT Open();
  HRESULT OpenIfPresent();
  void Close();
  bool IsOpen();

  // The last release closes the section, unless the monitor is still publishing.
  void AddRef(Token& token);
  void Release(Token& token);
  void ReleaseIfHeld(Token& token);

  // Reads the totals, and the records when a list is given, opening the section if need be. A read
  // fails, leaving zeros and an empty list, when the monitor is gone, when its data is not sound,
  // or when it keeps the lock for too long.
  bool ReadView(FlowView view, YFlowTotals& totals, std::vector<YFlowRecord>* records = nullptr);

 private:
  struct Mappings;

  YFlowSharedMemory() = default;

  // Null when the monitor is not publishing.
  std::shared_ptr<const Mappings> CurrentMappings();

  CriticalSection lock_;
  std::shared_ptr<const Mappings> mappings_;  // A read in progress keeps them past Close.
  int references_ = 0;
};
