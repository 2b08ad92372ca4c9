#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "common/thread.h"
#include "common/win/handles.h"
#include "netengine/network/net_user_store.h"
#include "netengine/network_engine.h"
#include "netengine/sampling/flow_shared_memory.h"
#include "netengine/speed_test/downloader_library.h"
#include "netengine/speed_test/speed_test_urls.h"

// Measures the line: five threads download while a sixth watches the machine's receive rate until
// it settles. A good result is saved in the store, which must outlive this object.
//
// The downloader may never return, so the test's threads are given up after a short bound rather
// than waited for: a test that was given up tells its callback and its store nothing more, and its
// threads keep this module loaded until they end by themselves.
class YNetSpeedTest final : public INetworkEngine::ISpeedTest {
 public:
  static constexpr DWORD kStepMs = 1000;

  explicit YNetSpeedTest(YNetUserStore& store, DWORD step_ms = kStepMs,
                         DWORD give_up_ms = kGiveUpThreadMs);

  // Ends a running test, whose callback still gets its last calls unless it outlasts the bound.
  ~YNetSpeedTest();

  bool NeedTest() override;
  bool IsEnvironmentChanged() override;
  bool Start(ICallback* callback) override;
  bool IsIdle() override;
  bool Stop() override;
  bool IsConnected() override;
  std::wstring GetIP() override;
  std::wstring GetISP() override;
  uint32_t GetBandwidth() override;

 private:
  class Run;

  void StopAndWait();

  YNetUserStore& store_;
  const DWORD step_ms_;
  const DWORD give_up_ms_;
  const std::shared_ptr<const UrlGroups> url_groups_;
  const std::shared_ptr<DownloaderLibrary> downloader_ = std::make_shared<DownloaderLibrary>();
  YFlowSharedMemory::Token flow_reference_;
  std::shared_ptr<Run> run_;  // Of the current or last test.
  UniqueHandle thread_;
};
