#include "netengine/network/gateway_query.h"

#include <tuple>
#include <utility>

#include "common/exception_barrier.h"
#include "common/thread.h"

struct YGatewayQuery::Work {
  HMODULE module = nullptr;
  Finder finder;
  std::shared_ptr<Answer> answer;
};

YGatewayQuery::~YGatewayQuery() {
  if (thread_) WaitForSingleObject(thread_.get(), abandon_ms_);
}

bool YGatewayQuery::Start() {
  if (IsThreadRunning(thread_)) return false;
  return CatchAll(false, [&] {
    answer_ = std::make_shared<Answer>();
    auto work = std::make_unique<Work>(Work{.finder = finder_, .answer = answer_});
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            reinterpret_cast<LPCWSTR>(&YGatewayQuery::Run), &work->module)) {
      return false;
    }
    thread_.reset(CreateThread(nullptr, 0, &YGatewayQuery::Run, work.get(), 0, nullptr));
    if (!thread_) {
      FreeLibrary(work->module);
      return false;
    }
    std::ignore = work.release();  // The thread's own now.
    return true;
  });
}

NetworkIdentity YGatewayQuery::Result(DWORD timeout_ms) const {
  if (thread_) WaitForSingleObject(thread_.get(), timeout_ms);
  const ScopedLock lock{answer_->lock};
  return answer_->network;
}

DWORD WINAPI YGatewayQuery::Run(void* work) {
  HMODULE module = nullptr;
  {
    const std::unique_ptr<Work> query{static_cast<Work*>(work)};
    module = query->module;
    CatchAll([&] {
      NetworkIdentity network = query->finder();
      const ScopedLock lock{query->answer->lock};
      query->answer->network = std::move(network);
    });
  }
  FreeLibraryAndExitThread(module, 0);
}
