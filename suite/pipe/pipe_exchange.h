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

// Sends one framed request and reads the framed reply, both within the time-out. A failure leaves
// `reply` alone and closes the pipe, so that the next exchange starts in step.
RpcResult PipeExchange(PipeEndpoint& endpoint, const std::wstring& pipe_path,
                       std::string_view method_path, std::string_view request, std::string& reply,
                       DWORD timeout_ms = kPipeTimeoutMs);
