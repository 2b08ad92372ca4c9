#include "suite/service_request.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "common/scope_exit.h"
#include "common/thread.h"
#include "common/win/critical_section.h"
#include "common/win/handles.h"
#include "sdk/service_channel.h"

namespace {

using service_channel::kLargestMessage;
using service_channel::kReplyPresent;
using service_channel::ObjectName;
using service_channel::View;

// A healthy service gets to finish a cancelled exchange: its reply, left behind, would be taken by
// the channel's next client for its own. This is for the whole exchange, however many of its waits
// the cancel cuts short.
constexpr DWORD kCancelGraceMs = 200;

// Starts at the first wait that the cancel cuts short.
class CancelGrace {
 public:
  DWORD RemainingMs() {
    if (!deadline_) deadline_.emplace(kCancelGraceMs);
    return deadline_->RemainingMs();
  }

 private:
  std::optional<Deadline> deadline_;
};

// Requests of this process that a service took but did not answer in time, by service: the length
// that each left in the view. Until its reply has come, the service would write that reply over the
// next request, which would then take it for its own answer.
class OverdueReplies {
 public:
  void Add(std::wstring_view service, uint32_t request_length) {
    const ScopedLock lock{lock_};
    lengths_.insert_or_assign(std::wstring{service}, request_length);
  }

  std::optional<uint32_t> Take(std::wstring_view service) {
    const ScopedLock lock{lock_};
    const auto found = lengths_.find(service);
    if (found == lengths_.end()) return std::nullopt;
    const uint32_t length = found->second;
    lengths_.erase(found);
    return length;
  }

 private:
  CriticalSection lock_;  // A leaf.
  std::map<std::wstring, uint32_t, std::less<>> lengths_;
};

OverdueReplies& Overdue() {
  static OverdueReplies overdue;
  return overdue;
}

uint32_t ReadWord(const View& view) { return *static_cast<const volatile uint32_t*>(&view.length); }

// True also for a mutex that its owner has abandoned.
bool Await(const UniqueHandle& object, DWORD timeout_ms, const YEvent* cancel, CancelGrace& grace) {
  const HANDLE handles[] = {object.get(), cancel ? cancel->handle() : nullptr};
  DWORD wait = WaitForMultipleObjects(cancel ? std::size(handles) : 1, handles, FALSE, timeout_ms);
  if (wait == WAIT_OBJECT_0 + 1) wait = WaitForSingleObject(object.get(), grace.RemainingMs());
  return wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED_0;
}

UniqueHandle OpenChannelEvent(const wchar_t* prefix, std::wstring_view service) {
  return UniqueHandle{OpenEventW(EVENT_ALL_ACCESS, FALSE, ObjectName(prefix, service).c_str())};
}

ServiceResult CopyReply(const View& view, uint32_t& length, void* buffer) {
  // Read once: the other process can change it between the check and the copy.
  const uint32_t word = ReadWord(view);
  const uint32_t reply_length = word & ~kReplyPresent;
  if (!(word & kReplyPresent) || reply_length > std::min(length, kLargestMessage)) {
    return kServiceNoReply;
  }
  std::memcpy(buffer, view.message, reply_length);
  length = reply_length;
  return kServiceReplied;
}

// The caller holds the channel's mutex.
ServiceResult Exchange(uint32_t& length, std::wstring_view service, void* buffer, DWORD timeout_ms,
                       const YEvent* cancel, CancelGrace& grace) {
  const UniqueHandle request = OpenChannelEvent(service_channel::kRequestEventPrefix, service);
  const UniqueHandle reply = OpenChannelEvent(service_channel::kReplyEventPrefix, service);
  const UniqueHandle mapping{OpenFileMappingW(
      FILE_MAP_ALL_ACCESS, FALSE, ObjectName(service_channel::kMappingPrefix, service).c_str())};
  if (!request || !reply || !mapping) return kServiceUnavailable;
  const UniqueView mapped{
      MapViewOfFile(mapping.get(), FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, sizeof(View))};
  if (!mapped) return kServiceUnavailable;
  if (length > kLargestMessage) return kServiceRequestTooLong;
  View& view = *static_cast<View*>(mapped.get());

  // The view still holds the overdue request when its reply has not come. Waiting for it takes
  // this exchange's turn; a service that has not answered by then has dropped it, or is stuck.
  const std::optional<uint32_t> overdue = Overdue().Take(service);
  if (overdue && ReadWord(view) == *overdue && !Await(reply, timeout_ms, cancel, grace)) {
    return kServiceNoReply;
  }

  // A reply that came too late for an earlier request is still signalled.
  ResetEvent(reply.get());
  view.length = length;
  std::memcpy(view.message, buffer, length);
  SetEvent(request.get());

  const bool answered = Await(reply, timeout_ms, cancel, grace);
  if (!answered) {
    // A request that the service has not picked up is withdrawn with its failure.
    const bool withdrawn = WaitForSingleObject(request.get(), 0) == WAIT_OBJECT_0;
    ResetEvent(request.get());
    if (!withdrawn) Overdue().Add(service, length);
  }
  const ServiceResult result = answered ? CopyReply(view, length, buffer) : kServiceNoReply;
  ResetEvent(reply.get());
  return result;
}

}  // namespace

ServiceResult SendServiceRequest(uint32_t& length, std::wstring_view service, void* buffer,
                                 DWORD timeout_ms, const YEvent* cancel) {
  if (!buffer) return kServiceNoBuffer;
  const UniqueHandle mutex{OpenMutexW(MUTEX_ALL_ACCESS, FALSE,
                                      ObjectName(service_channel::kMutexPrefix, service).c_str())};
  if (!mutex) return kServiceUnavailable;

  CancelGrace grace;
  if (!Await(mutex, timeout_ms, cancel, grace)) return kServiceBusy;
  const ScopeExit release{[&] { ReleaseMutex(mutex.get()); }};
  return Exchange(length, service, buffer, timeout_ms, cancel, grace);
}
