// Stands in for the suite's downloader: plain HTTP, one file for each call.

#include "sdk/downloader.h"

#include <new>

#include "common/exception_barrier.h"
#include "common/text.h"
#include "simulator/faults/hang.h"
#include "simulator/ytoolupd/http_get.h"

namespace {

constexpr wchar_t kName[] = L"ytoolupd";

// An unreachable server is a quick answer: the caller must not try again at once.
class Downloader final : public IDownloader {
 public:
  void SetOption(int) override { sim::HangIfTold(kName); }
  void SetProgress(IProgress* progress) override {
    sim::HangIfTold(kName);
    progress_ = progress;
  }

  HRESULT Download(const wchar_t* url) override {
    sim::HangIfTold(kName);
    const HRESULT result = CatchAll(E_FAIL, [&] { return sim::HttpGet(ViewOf(url), progress_); });
    state_ = SUCCEEDED(result) ? kFinished : kFailed;
    return result;
  }

  int GetState() override {
    sim::HangIfTold(kName);
    return state_;
  }
  void Release() override {
    sim::HangIfTold(kName);
    delete this;
  }

 private:
  enum State { kIdle, kFinished, kFailed };

  IProgress* progress_ = nullptr;
  State state_ = kIdle;
};

}  // namespace

extern "C" __declspec(dllexport) HRESULT CreateInstance(const GUID& interface_id, void** object) {
  sim::HangIfTold(kName);
  if (!object) return E_POINTER;
  *object = nullptr;
  if (interface_id != kDownloaderId) return E_NOINTERFACE;
  *object = static_cast<IDownloader*>(new (std::nothrow) Downloader);
  return *object ? S_OK : E_OUTOFMEMORY;
}
