// Stands in for the suite's downloader: plain HTTP, one file for each call.

#include "sdk/downloader.h"

#include <new>

#include "common/exception_barrier.h"
#include "common/text.h"
#include "simulator/ytoolupd/http_get.h"

namespace {

// Callers try again at once, so an unreachable server must not be a quick answer.
constexpr DWORD kFailurePauseMs = 50;

class Downloader final : public IDownloader {
 public:
  void SetOption(int) override {}
  void SetProgress(IProgress* progress) override { progress_ = progress; }

  HRESULT Download(const wchar_t* url) override {
    const HRESULT result = CatchAll(E_FAIL, [&] { return sim::HttpGet(ViewOf(url), progress_); });
    state_ = SUCCEEDED(result) ? kFinished : kFailed;
    if (FAILED(result) && result != E_ABORT) Sleep(kFailurePauseMs);
    return result;
  }

  int GetState() override { return state_; }
  void Release() override { delete this; }

 private:
  enum State { kIdle, kFinished, kFailed };

  IProgress* progress_ = nullptr;
  State state_ = kIdle;
};

}  // namespace

extern "C" __declspec(dllexport) HRESULT CreateInstance(const GUID& interface_id, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (interface_id != kDownloaderId) return E_NOINTERFACE;
  *object = static_cast<IDownloader*>(new (std::nothrow) Downloader);
  return *object ? S_OK : E_OUTOFMEMORY;
}
