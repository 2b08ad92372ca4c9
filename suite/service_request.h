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
// signalled, either wait fails within a moment.
ServiceResult SendServiceRequest(uint32_t& length, std::wstring_view service, void* buffer,
                                 DWORD timeout_ms, const YEvent* cancel = nullptr);
