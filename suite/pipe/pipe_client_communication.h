#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "common/win/critical_section.h"
#include "suite/pipe/pipe_exchange.h"

// The transport of a pipe client: finds a service's pipe, keeps it open and makes one exchange at a
// time, from any thread but a window's: a call may pause while the pipe is busy.
class VrxPipeClientCommunication {
 public:
  explicit VrxPipeClientCommunication(std::wstring service, DWORD timeout_ms = kPipeTimeoutMs)
      : service_(std::move(service)), timeout_ms_(timeout_ms) {}

  // Talks to this pipe from now on, without asking the directory or the registry.
  void UseFixedPipe(std::wstring path);

  // `request` and `reply` are UTF-8.
  RpcResult Call(std::wstring_view method_path, std::string_view request, std::string& reply);

 private:
  RpcResult ResolvePipe();

  const std::wstring service_;
  const DWORD timeout_ms_;

  CriticalSection lock_;  // Guards what follows; no other lock is taken under it.
  bool use_directory_ = true;
  std::wstring pipe_path_;  // Empty until resolved.
  PipeEndpoint endpoint_;
};
