#pragma once

#include <string>

#include "suite/pipe/rpc_result.h"

// The two places where a service says which pipe is its own. Neither checks that the pipe exists.

// 0, or -1 when the directory, its masks in the settings or the entry are missing.
int FindPipeInDirectory(const std::wstring& service, std::wstring& pipe_path);

RpcResult FindPipeInRegistry(const std::wstring& service, std::wstring& pipe_path);
