#include "simulator/tray_server/tray_server.h"

#include <algorithm>
#include <stdexcept>

#include "common/bytes.h"
#include "common/registry.h"
#include "common/settings.h"
#include "common/thread.h"

namespace sim {
namespace {

constexpr DWORD kPipeBufferSize = 64 * 1024;

}  // namespace

std::string TrayServer::Frame(std::string_view message) {
  return std::string{BytesOf(static_cast<uint32_t>(message.size()))}.append(message);
}

TrayServer::Reply TrayServer::Acknowledge(const std::string& /*request*/) {
  return {
      Frame(R"({"root":{"error":{"error_code":"0","error_msg":""},"result":{"NullValue":"1"}}})")};
}

TrayServer::TrayServer(const PipeId& id, Responder responder)
    : id_(id),
      responder_(std::move(responder)),
      pipe_(CreateNamedPipeW(pipe_path().c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                             PIPE_REJECT_REMOTE_CLIENTS, 1, kPipeBufferSize, kPipeBufferSize, 0,
                             nullptr)) {
  if (pipe_ && stop_.Create(/*manual_reset=*/true) && done_.Create(/*manual_reset=*/true)) {
    thread_ = StartMemberThread(this, &TrayServer::Serve);
  }
  if (!thread_) throw std::runtime_error("cannot serve the pipe");
}

TrayServer::~TrayServer() {
  stop_.Set();
  JoinThread(thread_);
  if (!registry_key_.empty()) {
    RegDeleteKeyExW(HKEY_LOCAL_MACHINE, registry_key_.c_str(), KEY_WOW64_32KEY, 0);
  }
}

void TrayServer::RegisterInDirectory(const std::wstring& service) {
  using service_directory::Entry;
  Entry entry{.flags = service_directory::kEntryInUse,
              .key = MakeDirectoryKey(service, GetSettings().directory_key_mask.value()),
              .masked_pipe_id = {},
              .unused = {}};
  std::transform(id_.begin(), id_.end(), entry.masked_pipe_id,
                 [](uint8_t byte) { return byte ^ GetSettings().directory_value_mask.value(); });

  directory_.emplace(L"Global\\" + DirectorySectionName(kDefaultSpRootKeyPath, GetBootTime()));
  for (Entry& place : (*directory_)->entries) {
    if (place.flags != 0 && BytesOf(place.key) != BytesOf(entry.key)) continue;
    place = entry;
    return;
  }
  throw std::runtime_error("the service directory is full");
}

void TrayServer::RegisterInRegistry(const std::wstring& service) {
  registry_key_ = kDefaultSpRootKeyPath + service;
  const std::wstring name = FormatPipeId(id_);
  YRegKey key;
  if (!key.Create(HKEY_LOCAL_MACHINE, registry_key_.c_str(), KEY_WRITE | KEY_WOW64_32KEY) ||
      RegSetValueExW(key.get(), L"Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()),
                     static_cast<DWORD>((name.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot register the pipe");
  }
}

void TrayServer::Serve() {
  const auto connect = [this](OVERLAPPED* request) {
    return ConnectNamedPipe(pipe_.get(), request);
  };
  while (!stop_.Wait(0)) {
    bool connected = Complete(connect, 0);
    while (connected) connected = AnswerOneRequest();
    DisconnectNamedPipe(pipe_.get());
  }
}

bool TrayServer::AnswerOneRequest() {
  // A client writes its frame at once, so each read finds all that it asks for.
  const auto read = [this](void* bytes, DWORD size) {
    return Complete([&](OVERLAPPED* r) { return ReadFile(pipe_.get(), bytes, size, nullptr, r); },
                    size);
  };
  uint32_t length = 0;
  if (!read(&length, sizeof(length)) || length > kPipeBufferSize) return false;
  std::string request(length, '\0');
  if (!read(request.data(), length)) return false;

  const Reply reply = responder_(request);
  const auto size = static_cast<DWORD>(reply.bytes.size());
  const auto write = [&](OVERLAPPED* r) {
    return WriteFile(pipe_.get(), reply.bytes.data(), size, nullptr, r);
  };
  return (size == 0 || Complete(write, size)) && !reply.hang_up;
}

bool TrayServer::Complete(const std::function<BOOL(OVERLAPPED*)>& call, size_t expected_size) {
  OVERLAPPED request{};
  request.hEvent = done_.handle();
  if (!call(&request)) {
    if (GetLastError() != ERROR_IO_PENDING) return GetLastError() == ERROR_PIPE_CONNECTED;
    if (WaitForEitherEvent(done_, stop_, INFINITE) != kFirstEvent) CancelIo(pipe_.get());
  }
  DWORD size = 0;
  return GetOverlappedResult(pipe_.get(), &request, &size, TRUE) && size == expected_size;
}

}  // namespace sim
