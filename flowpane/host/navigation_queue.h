#pragma once

#include <list>

#include "common/bundle.h"
#include "common/win/com_ptr.h"
#include "sdk/main_tab.h"

// Keeps the host's navigations until the page is ready for them. The callbacks of those that are
// never replayed are released without being told.
class YAsynNavigateParamsMgrBase {
 public:
  // Copies the bundles, and takes the callback unless it throws. Only the request is required.
  void Push(IBundle& request, IBundle* reply, INavigateCallback* callback);

  // Carries out what has been pushed so far, oldest first.
  void Replay();

 protected:
  ~YAsynNavigateParamsMgrBase() = default;

 private:
  struct Entry {
    YBundle request;
    YBundle reply;
    ComPtr<INavigateCallback> callback;
  };

  virtual int HandleOne(IBundle* request, IBundle* reply, INavigateCallback* callback) = 0;

  std::list<Entry> entries_;
};

template <typename Owner>
class YAsynNavigateParamsMgr final : public YAsynNavigateParamsMgrBase {
 public:
  explicit YAsynNavigateParamsMgr(Owner& owner) : owner_(owner) {}

 private:
  int HandleOne(IBundle* request, IBundle* reply, INavigateCallback* callback) override {
    return owner_.Navigate(request, reply, callback);
  }

  Owner& owner_;
};
