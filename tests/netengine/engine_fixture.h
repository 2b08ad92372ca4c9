#pragma once

#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "netengine/net_soft.h"
#include "tests/support/stage.h"

// Drives a real engine that samples fast.
class EngineFixture : public testing::Test {
 protected:
  static constexpr DWORD kFastPeriodMs = 20;

  // An engine started after this takes it for the line's speed.
  static void SaveLineSpeed(uint32_t bytes_per_second) {
    test::WriteStageFile(L"data\\netuser.ini", "[pre]\r\nkey=home\r\n[speed]\r\nhome=" +
                                                   std::to_string(bytes_per_second) + "\r\n");
  }

  // Returns with the programs listed, without waiting for the connectivity probe.
  void StartEngine(EngineOptions options = {}) {
    options.sample_period_ms = kFastPeriodMs;
    ASSERT_TRUE(engine_.emplace(options).Start());
    engine().StopRefresh();
  }

  INetworkEngine& engine() { return *engine_; }

  // Into the same map every time, so that anything left over from the last snapshot would show.
  std::map<int, YSoftInfo> Programs() {
    engine().Refresh();
    engine().Snapshot(programs_);
    return programs_;
  }

  // Empty when the engine does not list it.
  YSoftInfo Program(int id) { return Programs()[id]; }

  std::optional<YNetSoft> engine_;

 private:
  std::map<int, YSoftInfo> programs_;
};
