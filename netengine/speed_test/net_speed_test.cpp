#include "netengine/speed_test/net_speed_test.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "common/exception_barrier.h"
#include "common/scope_exit.h"
#include "common/thread.h"
#include "netengine/network/net_check.h"

namespace {

constexpr size_t kDownloadThreads = 5;
constexpr int kMeasuringSteps = 15;
constexpr DWORD kNoDownloaderPauseMs = 200;

// A result of at most this many bytes per second is taken for background noise.
constexpr uint32_t kNoiseSpeed = 10240;

// The suite sets this event when its work after boot is done, which would spoil a measurement.
constexpr wchar_t kReadinessEventName[] = L"Global\\{0278DD96-AAB3-4db5-AF7A-92022CA8CCA7}";
constexpr ULONGLONG kBootPhaseMs = 5 * 60 * 1000;
constexpr int kReadinessTries = 30;

}  // namespace

YNetSpeedTest::YNetSpeedTest(YNetUserStore& store, DWORD step_ms)
    : store_(store), step_ms_(step_ms), url_groups_(LoadSpeedTestUrls()) {
  stop_.Create(/*manual_reset=*/true);
  YFlowSharedMemory::Instance().OpenIfPresent();
  YFlowSharedMemory::Instance().AddRef(flow_reference_);
}

YNetSpeedTest::~YNetSpeedTest() {
  StopAndWait();
  YFlowSharedMemory::Instance().ReleaseIfHeld(flow_reference_);
}

bool YNetSpeedTest::NeedTest() {
  const SavedLine line = store_.line();
  return line.speed == 0 && !line.changed;
}

bool YNetSpeedTest::IsEnvironmentChanged() { return store_.line().changed; }

bool YNetSpeedTest::Start(ICallback* callback) {
  StopAndWait();
  // Without its stop event a test could never be ended.
  if (!callback || stop_.Reset() != 0) return false;
  callback_ = callback;
  speed_ = 0;
  ran_ = false;
  thread_ = StartMemberThread(this, &YNetSpeedTest::TestThread);
  return static_cast<bool>(thread_);
}

bool YNetSpeedTest::IsIdle() { return !IsThreadRunning(thread_); }

bool YNetSpeedTest::Stop() {
  stop_.Set();
  return true;
}

bool YNetSpeedTest::IsConnected() { return YNetCheck::Instance().WaitResult(); }

std::wstring YNetSpeedTest::GetIP() { return store_.line().ip; }

std::wstring YNetSpeedTest::GetISP() { return store_.line().isp; }

uint32_t YNetSpeedTest::GetBandwidth() { return store_.speed(); }

BOOL YNetSpeedTest::IsCancelled() { return stop_.Wait(0); }

void YNetSpeedTest::StopAndWait() {
  Stop();
  JoinThread(thread_);
}

void YNetSpeedTest::TestThread() {
  callback_->OnStarted();
  const bool succeeded = CatchAll(false, [&] {
    WaitForSuiteReadiness();
    DownloadAndMeasure();
    if (!ran_ || speed_ <= kNoiseSpeed) return false;
    store_.SetLine({.speed = speed_, .ip = {}, .isp = {}});
    store_.Save();
    return true;
  });
  if (!succeeded) callback_->OnFailed();
  callback_->OnFinished();
}

void YNetSpeedTest::WaitForSuiteReadiness() const {
  if (GetTickCount64() >= kBootPhaseMs) return;
  for (int tries = 0; tries < kReadinessTries; ++tries) {
    const UniqueHandle ready{OpenEventW(SYNCHRONIZE, FALSE, kReadinessEventName)};
    if (!ready) continue;
    const HANDLE events[] = {ready.get(), stop_.handle()};
    if (WaitForMultipleObjects(std::size(events), events, FALSE, step_ms_) != WAIT_TIMEOUT) return;
  }
}

void YNetSpeedTest::DownloadAndMeasure() {
  std::array<UniqueHandle, kDownloadThreads> downloads;
  const ScopeExit end_downloads{[&] {
    stop_.Set();
    for (UniqueHandle& thread : downloads) JoinThread(thread);
  }};
  srand(GetTickCount());
  for (size_t i = 0; i < downloads.size(); ++i) {
    downloads[i] =
        StartMemberThread(this, &YNetSpeedTest::DownloadThread, PickSpeedTestUrl(url_groups_, i));
  }
  Measure(downloads);
}

// A test that is stopped keeps its highest sample as its speed.
void YNetSpeedTest::Measure(std::span<const UniqueHandle> downloads) {
  SampleWindow samples;
  ProgressAndStability(samples, 0);
  for (int step = 1; step <= kMeasuringSteps; ++step) {
    if (stop_.Wait(step_ms_) || std::ranges::none_of(downloads, IsThreadRunning)) break;
    if (!ProgressAndStability(samples, step * 100 / kMeasuringSteps)) break;
  }
  if (IsCancelled()) return;
  Sample();
  if (const uint32_t result = samples.Result()) speed_ = result;
}

bool YNetSpeedTest::ProgressAndStability(SampleWindow& samples, int percent) {
  const uint32_t rate = Sample();
  callback_->OnProgress(percent, rate);
  samples.Add(rate);
  return !samples.IsStable();
}

uint32_t YNetSpeedTest::Sample() {
  YFlowTotals totals;
  YFlowSharedMemory::Instance().ReadView(kSpeedTestView, totals);
  const auto rate = static_cast<uint32_t>(totals.cur[kFlowReceived]);
  speed_ = std::max(speed_, rate);
  return rate;
}

void YNetSpeedTest::DownloadThread(const std::wstring& url) {
  while (!IsCancelled()) {
    if (!DownloadOnce(url)) stop_.Wait(kNoDownloaderPauseMs);
  }
}

bool YNetSpeedTest::DownloadOnce(const std::wstring& url) {
  const ComPtr<IDownloader> downloader = downloader_.CreateDownloader();
  if (!downloader) return false;
  downloader->SetOption(kDownloaderOption);
  downloader->SetProgress(this);
  downloader->Download(url.c_str());
  downloader->GetState();
  ran_ = true;
  return true;
}
