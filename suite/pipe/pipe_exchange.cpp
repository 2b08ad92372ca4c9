#include "suite/pipe/pipe_exchange.h"

#include <cstdint>

#include "common/bytes.h"
#include "common/event.h"
#include "common/exception_barrier.h"
#include "common/text.h"

namespace {

constexpr int kOpenAttempts = 5;
constexpr DWORD kOpenPauseMs = 50;
constexpr uint32_t kLongestReply = 16 * 1024 * 1024;

UniqueHandle OpenPipe(const std::wstring& path) {
  constexpr DWORD kFlags =
      SECURITY_SQOS_PRESENT | SECURITY_IMPERSONATION | FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED;
  for (int attempt = 1;; ++attempt) {
    UniqueHandle pipe{CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, kFlags, nullptr)};
    if (pipe || attempt == kOpenAttempts) return pipe;
    Sleep(kOpenPauseMs);
  }
}

// Moves whole buffers through a pipe, all of them before one deadline.
class BoundedPipe {
 public:
  BoundedPipe(HANDLE pipe, DWORD timeout_ms)
      : pipe_(pipe), deadline_(GetTickCount64() + timeout_ms) {
    done_.Create(/*manual_reset=*/true);
  }

  bool Write(std::string_view bytes) { return Transfer(WriteFile, bytes.data(), bytes.size()); }
  bool Read(void* bytes, size_t size) {
    return Transfer(ReadFile, static_cast<char*>(bytes), size);
  }

 private:
  template <typename Call, typename Byte>
  bool Transfer(Call call, Byte* bytes, size_t size) {
    while (size > 0 && done_.handle()) {
      OVERLAPPED request{};
      request.hEvent = done_.handle();
      if (!call(pipe_, bytes, static_cast<DWORD>(size), nullptr, &request)) {
        const DWORD error = GetLastError();
        if (error != ERROR_IO_PENDING && error != ERROR_MORE_DATA) return false;
        if (error == ERROR_IO_PENDING && !done_.Wait(TimeLeft())) CancelIo(pipe_);
      }
      // Waits for a cancellation too, after which the system no longer uses the buffer.
      DWORD moved = 0;
      GetOverlappedResult(pipe_, &request, &moved, TRUE);
      if (moved == 0 || (moved < size && TimeLeft() == 0)) return false;
      bytes += moved;
      size -= moved;
    }
    return size == 0;
  }

  DWORD TimeLeft() const {
    const ULONGLONG now = GetTickCount64();
    return now < deadline_ ? static_cast<DWORD>(deadline_ - now) : 0;
  }

  HANDLE pipe_;
  ULONGLONG deadline_;
  YEvent done_;
};

RpcResult ExchangeFrames(BoundedPipe pipe, const std::string& message, std::string& reply) {
  const std::string frame = std::string{BytesOf(static_cast<uint32_t>(message.size()))} + message;
  if (!pipe.Write(frame)) return kPipeWriteFailed;

  uint32_t length = 0;
  if (!pipe.Read(&length, sizeof(length))) return kPipeReadFailed;
  if (length == 0) return kPipeEmptyReply;
  if (length > kLongestReply) return kPipeOutOfMemory;
  std::string bytes(length, '\0');
  if (!pipe.Read(bytes.data(), length)) return kPipeReadFailed;
  reply = std::move(bytes);
  return kRpcOk;
}

}  // namespace

bool PipeExists(const std::wstring& path) {
  // 0 would mean the server's own default, which may be any length of time.
  constexpr DWORD kShortestWaitMs = 1;
  if (WaitNamedPipeW(path.c_str(), kShortestWaitMs)) return true;
  // A pipe whose instances are all taken, if only by ourselves, makes the wait time out.
  return GetLastError() == ERROR_PIPE_BUSY || GetLastError() == ERROR_SEM_TIMEOUT;
}

RpcResult PipeExchange(PipeEndpoint& endpoint, const std::wstring& pipe_path,
                       std::string_view method_path, std::string_view request, std::string& reply,
                       DWORD timeout_ms, PipeProbe probe) {
  if (request.empty() || pipe_path.empty() || method_path.empty()) return kPipeMissingArgument;
  if (!EqualsIgnoringCase(endpoint.path, pipe_path)) endpoint = {pipe_path, {}};

  UniqueHandle pipe = std::move(endpoint.pipe);
  if (probe == PipeProbe::kProbe && !PipeExists(pipe_path)) return kPipeMissing;
  if (!pipe) pipe = OpenPipe(pipe_path);
  if (!pipe) return kPipeOpenFailed;

  const RpcResult result = CatchAll(kPipeOutOfMemory, [&] {
    return ExchangeFrames({pipe.get(), timeout_ms},
                          std::string{method_path}.append("?json=").append(request), reply);
  });
  if (result == kRpcOk) endpoint.pipe = std::move(pipe);
  return result;
}
