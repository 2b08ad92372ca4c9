#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <span>
#include <string>

#include "common/event.h"
#include "common/win/handles.h"
#include "netengine/network/net_user_store.h"
#include "netengine/network_engine.h"
#include "netengine/sampling/flow_shared_memory.h"
#include "netengine/speed_test/downloader_library.h"
#include "netengine/speed_test/sample_window.h"
#include "netengine/speed_test/speed_test_urls.h"
#include "sdk/downloader.h"

// Measures the line: five threads download while a sixth watches the machine's receive rate until
// it settles. A good result is saved in the store, which must outlive this object.
class YNetSpeedTest final : public INetworkEngine::ISpeedTest, private IProgress {
 public:
  static constexpr DWORD kStepMs = 1000;

  explicit YNetSpeedTest(YNetUserStore& store, DWORD step_ms = kStepMs);

  // Ends a running test, whose callback still gets its last calls.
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
  BOOL IsCancelled() override;

  void StopAndWait();
  void TestThread();
  void WaitForSuiteReadiness() const;
  void DownloadAndMeasure();
  void Measure(std::span<const UniqueHandle> downloads);
  bool ProgressAndStability(SampleWindow& samples, int percent);  // False when stable.
  uint32_t Sample();
  void DownloadThread(const std::wstring& url);
  bool DownloadOnce(const std::wstring& url);  // False without a downloader.

  YNetUserStore& store_;
  const DWORD step_ms_;
  const UrlGroups url_groups_;
  DownloaderLibrary downloader_;
  YFlowSharedMemory::Token flow_reference_;
  YEvent stop_;
  UniqueHandle thread_;

  // Of the current test.
  ICallback* callback_ = nullptr;
  uint32_t speed_ = 0;
  std::atomic<bool> ran_ = false;
};
