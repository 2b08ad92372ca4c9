#include "flowpane/host/navigation_queue.h"

#include <utility>

void YAsynNavigateParamsMgrBase::Push(IBundle& request, IBundle* reply,
                                      INavigateCallback* callback) {
  Entry& entry = entries_.emplace_back();
  request.CopyTo(&entry.request);
  if (reply) reply->CopyTo(&entry.reply);
  entry.callback.reset(callback);
}

void YAsynNavigateParamsMgrBase::Replay() {
  // Taken out first: the host may navigate again from a callback.
  for (auto waiting = std::exchange(entries_, {}); !waiting.empty(); waiting.pop_front()) {
    Entry& entry = waiting.front();
    const int result = HandleOne(&entry.request, &entry.reply, nullptr);
    if (entry.callback) entry.callback->OnNavigated(result, &entry.reply);
  }
}
