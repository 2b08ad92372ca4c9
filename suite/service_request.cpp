#include "suite/service_request.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "common/scope_exit.h"
#include "common/win/handles.h"
#include "sdk/service_channel.h"

namespace {

using service_channel::kLargestMessage;
using service_channel::kReplyPresent;
using service_channel::ObjectName;
using service_channel::View;

// A healthy service gets to finish a cancelled exchange: its reply, left behind, would be taken by
// the channel's next client for its own.
constexpr DWORD kCancelGraceMs = 200;

// True also for a mutex that its owner has abandoned.
bool Await(const UniqueHandle& object, DWORD timeout_ms, const YEvent* cancel) {
  const HANDLE handles[] = {object.get(), cancel ? cancel->handle() : nullptr};
  DWORD wait = WaitForMultipleObjects(cancel ? std::size(handles) : 1, handles, FALSE, timeout_ms);
  if (wait == WAIT_OBJECT_0 + 1) wait = WaitForSingleObject(object.get(), kCancelGraceMs);
  return wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED_0;
}

UniqueHandle OpenChannelEvent(const wchar_t* prefix, std::wstring_view service) {
  return UniqueHandle{OpenEventW(EVENT_ALL_ACCESS, FALSE, ObjectName(prefix, service).c_str())};
}

ServiceResult CopyReply(const View& view, uint32_t& length, void* buffer) {
  // Read once: the other process can change it between the check and the copy.
  const uint32_t word = *static_cast<const volatile uint32_t*>(&view.length);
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
                       const YEvent* cancel) {
  const UniqueHandle request = OpenChannelEvent(service_channel::kRequestEventPrefix, service);
  const UniqueHandle reply = OpenChannelEvent(service_channel::kReplyEventPrefix, service);
  const UniqueHandle mapping{OpenFileMappingW(
      FILE_MAP_ALL_ACCESS, FALSE, ObjectName(service_channel::kMappingPrefix, service).c_str())};
  if (!request || !reply || !mapping) return kServiceUnavailable;
  const UniqueView mapped{
      MapViewOfFile(mapping.get(), FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, sizeof(View))};
  if (!mapped) return kServiceUnavailable;
  if (length > kLargestMessage) return kServiceRequestTooLong;

  // A reply that came too late for an earlier request is still signalled.
  ResetEvent(reply.get());
  View& view = *static_cast<View*>(mapped.get());
  view.length = length;
  std::memcpy(view.message, buffer, length);
  SetEvent(request.get());

  const bool answered = Await(reply, timeout_ms, cancel);
  // A request that the service has not picked up is withdrawn with its failure.
  if (!answered) ResetEvent(request.get());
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

  if (!Await(mutex, timeout_ms, cancel)) return kServiceBusy;
  const ScopeExit release{[&] { ReleaseMutex(mutex.get()); }};
  return Exchange(length, service, buffer, timeout_ms, cancel);
}
