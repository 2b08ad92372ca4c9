#include "netengine/speed_test/net_speed_test.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "common/event.h"
#include "common/exception_barrier.h"
#include "common/scope_exit.h"
#include "common/win/critical_section.h"
#include "netengine/network/net_check.h"
#include "netengine/speed_test/sample_window.h"
#include "sdk/downloader.h"

namespace {

constexpr size_t kDownloadThreads = 5;
constexpr int kMeasuringSteps = 15;

// Before a download is tried again, when the last one failed or there was no downloader: off line,
// every download fails at once.
constexpr DWORD kRetryPauseMs = 200;

// A result of at most this many bytes per second is taken for background noise.
constexpr uint32_t kNoiseSpeed = 10240;

// The suite sets this event when its work after boot is done, which would spoil a measurement.
constexpr wchar_t kReadinessEventName[] = L"Global\\{0278DD96-AAB3-4db5-AF7A-92022CA8CCA7}";
constexpr ULONGLONG kBootPhaseMs = 5 * 60 * 1000;
constexpr int kReadinessTries = 30;

// The downloads, of every test in the module, that a test gave up and that are still inside the
// downloader. One may never come back, and a test that started beside it would only join it; a
// download that is merely under way is no reason not to start.
std::atomic<int> stuck_downloads{0};

}  // namespace

// One test, shared by its threads, which may outlive the speed test that started them.
class YNetSpeedTest::Run final : public std::enable_shared_from_this<Run>, private IProgress {
 public:
  Run(ICallback* callback, YNetUserStore& store, std::shared_ptr<const UrlGroups> url_groups,
      std::shared_ptr<DownloaderLibrary> downloader, DWORD step_ms, DWORD give_up_ms)
      : callback_(callback),
        store_(&store),
        url_groups_(std::move(url_groups)),
        downloader_(std::move(downloader)),
        step_ms_(step_ms),
        give_up_ms_(give_up_ms) {
    stop_.Create(/*manual_reset=*/true);
  }

  bool Stop() { return stop_.Set() == 0; }

  // After this, the test reaches neither its callback nor its store, and its downloads that are
  // still inside count as stuck.
  void GiveUp() {
    {
      const ScopedLock lock{owner_lock_};
      callback_ = nullptr;
      store_ = nullptr;
    }
    GiveUpDownloads();
  }

  void Test();

 private:
  // Its downloads that are still inside count as stuck from now on, until they come out.
  void GiveUpDownloads();

  // Counts each download as it goes into the downloader and as it comes out.
  void EnterDownloader();
  void LeaveDownloader();

  BOOL IsCancelled() override { return stop_.Wait(0); }

  // Calls the owner's objects, unless the test has been given up.
  void Tell(void (ICallback::*call)()) {
    const ScopedLock lock{owner_lock_};
    if (callback_) (callback_->*call)();
  }
  bool Save();

  void WaitForSuiteReadiness() const;
  void DownloadAndMeasure();
  void Measure(std::span<const UniqueHandle> downloads);
  bool ProgressAndStability(SampleWindow& samples, int percent);  // False when stable.
  uint32_t Sample();
  void DownloadLoop(const std::wstring& url);
  bool DownloadOnce(const std::wstring& url);  // False when no download could be made.

  CriticalSection owner_lock_;  // Guards callback_ and store_.
  ICallback* callback_;
  YNetUserStore* store_;

  const std::shared_ptr<const UrlGroups> url_groups_;
  const std::shared_ptr<DownloaderLibrary> downloader_;
  const DWORD step_ms_;
  const DWORD give_up_ms_;
  YEvent stop_;
  CriticalSection downloads_lock_;  // Guards what follows; a leaf.
  int downloads_inside_ = 0;
  bool downloads_given_up_ = false;
  std::atomic<uint32_t> speed_ = 0;
  std::atomic<bool> ran_ = false;
};

void YNetSpeedTest::Run::Test() {
  Tell(&ICallback::OnStarted);
  const bool succeeded = CatchAll(false, [&] {
    WaitForSuiteReadiness();
    DownloadAndMeasure();
    return ran_ && speed_ > kNoiseSpeed && Save();
  });
  if (!succeeded) Tell(&ICallback::OnFailed);
  Tell(&ICallback::OnFinished);
}

bool YNetSpeedTest::Run::Save() {
  const ScopedLock lock{owner_lock_};
  if (!store_) return false;
  store_->SetLine({.speed = speed_, .ip = {}, .isp = {}});
  store_->Save();
  return true;
}

void YNetSpeedTest::Run::WaitForSuiteReadiness() const {
  if (GetTickCount64() >= kBootPhaseMs) return;
  for (int tries = 0; tries < kReadinessTries; ++tries) {
    const UniqueHandle ready{OpenEventW(SYNCHRONIZE, FALSE, kReadinessEventName)};
    if (!ready) continue;
    const HANDLE events[] = {ready.get(), stop_.handle()};
    if (WaitForMultipleObjects(std::size(events), events, FALSE, step_ms_) != WAIT_TIMEOUT) return;
  }
}

// A download thread that the downloader does not let go of is given up.
void YNetSpeedTest::Run::DownloadAndMeasure() {
  std::array<UniqueHandle, kDownloadThreads> downloads;
  const ScopeExit end_downloads{[&] {
    stop_.Set();
    std::vector<HANDLE> running;
    for (const UniqueHandle& thread : downloads) {
      if (thread) running.push_back(thread.get());
    }
    if (!running.empty() &&
        WaitForMultipleObjects(static_cast<DWORD>(running.size()), running.data(), TRUE,
                               give_up_ms_) == WAIT_TIMEOUT) {
      GiveUpDownloads();
    }
    for (UniqueHandle& thread : downloads) thread.reset();
  }};
  srand(GetTickCount());
  for (size_t i = 0; i < kDownloadThreads; ++i) {
    downloads[i] = CatchAll(UniqueHandle{}, [&] {
      return StartOutlivingThread(
          [run = shared_from_this(), url = PickSpeedTestUrl(*url_groups_, i)] {
            run->DownloadLoop(url);
          });
    });
  }
  Measure(downloads);
}

// A test that is stopped keeps its highest sample as its speed.
void YNetSpeedTest::Run::Measure(std::span<const UniqueHandle> downloads) {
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

bool YNetSpeedTest::Run::ProgressAndStability(SampleWindow& samples, int percent) {
  const uint32_t rate = Sample();
  {
    const ScopedLock lock{owner_lock_};
    if (callback_) callback_->OnProgress(percent, rate);
  }
  samples.Add(rate);
  return !samples.IsStable();
}

uint32_t YNetSpeedTest::Run::Sample() {
  YFlowTotals totals;
  YFlowSharedMemory::Instance().ReadView(kSpeedTestView, totals);
  const auto rate = static_cast<uint32_t>(totals.cur[kFlowReceived]);
  speed_ = std::max(speed_.load(), rate);
  return rate;
}

void YNetSpeedTest::Run::DownloadLoop(const std::wstring& url) {
  while (!IsCancelled()) {
    if (!DownloadOnce(url)) stop_.Wait(kRetryPauseMs);
  }
}

bool YNetSpeedTest::Run::DownloadOnce(const std::wstring& url) {
  EnterDownloader();
  const ScopeExit left{[this] { LeaveDownloader(); }};
  const ComPtr<IDownloader> downloader = downloader_->CreateDownloader();
  if (!downloader) return false;
  downloader->SetOption(kDownloaderOption);
  downloader->SetProgress(this);
  const HRESULT result = downloader->Download(url.c_str());
  downloader->GetState();
  ran_ = true;
  return SUCCEEDED(result) || IsCancelled();
}

// A download that was given up counts as stuck for as long as it is inside, even one that goes in
// after its test gave up.
void YNetSpeedTest::Run::EnterDownloader() {
  const ScopedLock lock{downloads_lock_};
  ++downloads_inside_;
  if (downloads_given_up_) ++stuck_downloads;
}

void YNetSpeedTest::Run::LeaveDownloader() {
  const ScopedLock lock{downloads_lock_};
  --downloads_inside_;
  if (downloads_given_up_) --stuck_downloads;
}

void YNetSpeedTest::Run::GiveUpDownloads() {
  const ScopedLock lock{downloads_lock_};
  if (!std::exchange(downloads_given_up_, true)) stuck_downloads += downloads_inside_;
}

YNetSpeedTest::YNetSpeedTest(YNetUserStore& store, DWORD step_ms, DWORD give_up_ms)
    : store_(store),
      step_ms_(step_ms),
      give_up_ms_(give_up_ms),
      url_groups_(std::make_shared<const UrlGroups>(LoadSpeedTestUrls())) {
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
  if (!callback) return false;
  if (stuck_downloads > 0) {
    // Told as any test that fails is, so that nobody waits for it.
    callback->OnStarted();
    callback->OnFailed();
    callback->OnFinished();
    return true;
  }
  return CatchAll(false, [&] {
    run_ = std::make_shared<Run>(callback, store_, url_groups_, downloader_, step_ms_, give_up_ms_);
    thread_ = StartOutlivingThread([run = run_] { run->Test(); });
    return static_cast<bool>(thread_);
  });
}

bool YNetSpeedTest::IsIdle() { return !IsThreadRunning(thread_); }

bool YNetSpeedTest::Stop() { return !run_ || run_->Stop(); }

bool YNetSpeedTest::IsConnected() { return YNetCheck::Instance().LatestResult(); }

std::wstring YNetSpeedTest::GetIP() { return store_.line().ip; }

std::wstring YNetSpeedTest::GetISP() { return store_.line().isp; }

uint32_t YNetSpeedTest::GetBandwidth() { return store_.speed(); }

// The test thread itself gives up its downloads after the bound, so it has twice that.
void YNetSpeedTest::StopAndWait() {
  if (!run_) return;
  run_->Stop();
  if (!JoinOrGiveUp(thread_, 2 * give_up_ms_)) run_->GiveUp();
  run_.reset();
}
