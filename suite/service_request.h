#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "common/event.h"

enum ServiceResult : int {
  kServiceReplied = 0,
  kServiceNoReply = 1,  // None in time, or one that does not fit.
  kServiceNoBuffer = 2,
  kServiceRequestTooLong = 3,
  kServiceUnavailable = 4,
  kServiceBusy = 5,  // The channel's mutex was not obtained.
};

// One exchange over the channel of sdk/service_channel.h. `buffer` holds the request of `length`
// bytes; on success, and only then, both are replaced by the reply, which may be no longer. The
// time-out bounds the wait for the channel and, once more, the wait for the reply. Once `cancel` is
// signalled, the exchange fails within a moment: 200 ms in all, for the service to answer.
//
// When the service took an earlier request of this process and did not answer it in time, the next
// exchange first waits for that reply, within its own time-out, and fails without sending when it
// does not come. The one after that takes the service to have dropped the request. So a reply is
// taken for another request's answer only when it comes later than two of this process's
// time-outs, or answers another process's request: the channel's layout does not say whose it is.
ServiceResult SendServiceRequest(uint32_t& length, std::wstring_view service, void* buffer,
                                 DWORD timeout_ms, const YEvent* cancel = nullptr);
