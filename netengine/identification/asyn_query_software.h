#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/event.h"
#include "common/win/critical_section.h"
#include "common/win/handles.h"
#include "netengine/identification/query_software_wrap.h"

class IAsynQueryCallBack {
 public:
  // On the query worker, with no lock held.
  virtual void OnQueryResult(std::span<const std::wstring> paths,
                             std::span<const YSoftIdentity> results, HRESULT result,
                             uint32_t user) = 0;

 protected:
  ~IAsynQueryCallBack() = default;
};

// Runs queries in the order they come, on a worker that loads the detector for the first of them.
class YAsynQuerySoftware {
 public:
  YAsynQuerySoftware();
  ~YAsynQuerySoftware() { Stop(); }

  // Does nothing while the worker runs.
  void Start();

  // Waits only for the query under way; the others are discarded without a callback.
  void Stop();

  // Any thread may call. The callback may be null.
  void AddRequest(std::vector<std::wstring> paths, IAsynQueryCallBack* callback, QueryScope scope,
                  uint32_t user);

 private:
  struct YQueryRequest {
    std::vector<std::wstring> paths;
    IAsynQueryCallBack* callback;
    QueryScope scope;
    uint32_t user;
  };

  void WorkerLoop();
  std::vector<YQueryRequest> TakeRequests();
  void Serve(const YQueryRequest& request);

  YQuerySoftwareWrap software_;
  bool initialised_ = false;
  YEvent stop_;
  YEvent requested_;
  UniqueHandle worker_;

  CriticalSection queue_lock_;  // Innermost.
  std::vector<YQueryRequest> queue_;
};
