#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "common/thread.h"
#include "netengine/identification/asyn_query_software.h"
#include "netengine/processes/process_observer.h"
#include "netengine/processes/process_row.h"

// Has every process that starts identified, and reports those that the detector answered for.
class YNetProcess final : public YProcessObserver, private IAsynQueryCallBack {
 public:
  ~YNetProcess() override { Stop(); }

  // Starts the worker and hands the subscription to process events over (see
  // AwaitSubscription). `target` is called on the worker.
  void Start(IProcessChangeNotify* target);

  // No report follows. Hold no lock that the target takes. Waits for the query under way until the
  // deadline.
  void Stop(const Deadline& deadline = Deadline{});

  void OnProcessStart(uint32_t pid, const std::wstring& image_path) override;

 private:
  void OnQueryResult(std::span<const std::wstring> paths, std::span<const YSoftIdentity> results,
                     HRESULT result, uint32_t pid) override;

  std::atomic<IProcessChangeNotify*> target_ = nullptr;
  YAsynQuerySoftware query_;
};
