#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "common/win/handles.h"
#include "suite/pipe/rpc_result.h"

inline constexpr DWORD kPipeTimeoutMs = 5000;

// A pipe that stays open from one exchange to the next.
struct PipeEndpoint {
  std::wstring path;
  UniqueHandle pipe;
};

// True for a busy pipe too.
bool PipeExists(const std::wstring& path);

// Whether the exchange itself sees that the pipe exists, or its caller has just done so.
enum class PipeProbe { kProbe, kProbed };

// Sends one framed request and reads the framed reply, both within the time-out. A failure leaves
// `reply` alone and closes the pipe, so that the next exchange starts in step. A busy pipe is tried
// again after a pause, which is why no window thread should call this.
RpcResult PipeExchange(PipeEndpoint& endpoint, const std::wstring& pipe_path,
                       std::string_view method_path, std::string_view request, std::string& reply,
                       DWORD timeout_ms = kPipeTimeoutMs, PipeProbe probe = PipeProbe::kProbe);
