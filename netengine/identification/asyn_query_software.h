#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/event.h"
#include "common/thread.h"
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
// The detector may never answer, so Stop gives the worker up after a short bound: it then calls
// back no more, and keeps this module loaded until it ends by itself. Meanwhile no worker of any
// engine starts: the requests wait, and the first one that comes after it has ended starts the
// worker that serves them all.
class YAsynQuerySoftware {
 public:
  explicit YAsynQuerySoftware(DWORD give_up_ms = kGiveUpThreadMs);
  ~YAsynQuerySoftware() { Stop(); }

  // Does nothing while the worker runs. While one that was given up is still inside the detector,
  // the worker starts with the first request after it has ended.
  void Start();

  // Waits only for the query under way, until the deadline; the others are discarded without a
  // callback.
  void Stop() { Stop(Deadline{give_up_ms_}); }
  void Stop(const Deadline& deadline);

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

  // Shared with the worker, which may outlive this object.
  struct Worker {
    Worker();
    void Loop();
    std::vector<YQueryRequest> TakeRequests();
    void Serve(const YQueryRequest& request);

    YQuerySoftwareWrap software;  // The worker's own.
    YEvent stop;
    YEvent requested;
    CriticalSection queue_lock;  // Innermost.
    std::vector<YQueryRequest> queue;
    CriticalSection callback_lock;  // Held for a callback; guards given_up.
    bool given_up = false;
  };

  // Starts the worker while it is wanted, unless it runs or another is stuck in the detector. With
  // start_lock_ held.
  void StartWorker();

  const DWORD give_up_ms_;
  CriticalSection start_lock_;  // Guards what follows; taken before a worker's queue lock.
  bool wanted_ = false;         // Between Start and Stop.
  std::shared_ptr<Worker> worker_ = std::make_shared<Worker>();
  UniqueHandle thread_;
};
