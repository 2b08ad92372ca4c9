#include "suite/pipe/pipe_client_communication.h"

#include "common/text.h"
#include "suite/pipe/pipe_lookup.h"

void VrxPipeClientCommunication::UseFixedPipe(std::wstring path) {
  const ScopedLock lock{lock_};
  use_directory_ = false;
  pipe_path_ = std::move(path);
}

RpcResult VrxPipeClientCommunication::Call(std::wstring_view method_path, std::string_view request,
                                           std::string& reply) {
  const ScopedLock lock{lock_};
  if (const RpcResult result = ResolvePipe()) {
    endpoint_.pipe.reset();
    return result;
  }
  return PipeExchange(endpoint_, pipe_path_, WideToUtf8(method_path), request, reply, timeout_ms_,
                      PipeProbe::kProbed);
}

RpcResult VrxPipeClientCommunication::ResolvePipe() {
  if (!pipe_path_.empty() && PipeExists(pipe_path_)) return kRpcOk;
  if (!use_directory_) return kPipeMissing;
  pipe_path_.clear();

  std::wstring path;
  const bool listed = FindPipeInDirectory(service_, path) == 0;
  if (!listed || !PipeExists(path)) {
    // The directory may still list a service's earlier run.
    if (const RpcResult result = FindPipeInRegistry(service_, path)) {
      return listed ? kPipeMissing : result;
    }
    if (!PipeExists(path)) return kPipeMissing;
  }
  pipe_path_ = std::move(path);
  return kRpcOk;
}
