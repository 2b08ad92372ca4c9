#pragma once

#include "netengine/network_engine.h"

// The engine that does nothing, for the time until the real one has been built.
class YNetSoftEmpty final : public INetworkEngine {
 public:
  bool IsValid() override { return true; }
  bool Start() override { return true; }
  bool Stop() override { return true; }
  void Release() override { delete this; }
  ISpeedTest* GetSpeedTest() override { return nullptr; }
  void SetCallback(ICallback*) override {}
  bool Refresh() override { return true; }
  bool IsRefreshIdle() override { return true; }
  bool StopRefresh() override { return true; }
  bool GetTotals(YCounters& totals) override {
    totals = {};
    return true;
  }
  int GetMode() override { return kModeNone; }
  int SetMode(int) override { return kModeNone; }
  bool SetLimit(int, uint32_t, unsigned) override { return true; }
  bool RemoveLimit(int, unsigned) override { return true; }
  bool TerminateSofts(const std::set<int>&) override { return true; }
  bool TerminateProcess(uint32_t) override { return true; }
  bool TerminateSoft(int) override { return true; }
  void SetBackground(bool) override {}
  int Snapshot(std::map<int, YSoftInfo>&) override { return kModeNone; }
  bool GetSoftInfo(int, YSoftInfo&) override { return false; }
};
