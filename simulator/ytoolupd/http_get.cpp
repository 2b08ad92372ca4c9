#include "simulator/ytoolupd/http_get.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <optional>
#include <string>

#include "common/text.h"
#include "simulator/sockets/sockets.h"

namespace sim {
namespace {

constexpr long kCancelCheckMs = 25;
constexpr long kSilenceLimitMs = 15'000;
constexpr size_t kReceiveBufferSize = 64 * 1024;

struct Address {
  std::string host;
  std::string port;
  std::string path;
};

std::optional<Address> ParseUrl(std::string_view url) {
  constexpr std::string_view kScheme = "http://";
  const auto is_blank_or_control = [](unsigned char c) { return c <= ' '; };
  if (!url.starts_with(kScheme) || std::ranges::any_of(url, is_blank_or_control)) {
    return std::nullopt;
  }
  url.remove_prefix(kScheme.size());
  const size_t slash = url.find('/');
  const std::string_view server = url.substr(0, slash);
  const size_t colon = server.find(':');
  return Address{.host = std::string{server.substr(0, colon)},
                 .port = std::string{colon == url.npos ? "80" : server.substr(colon + 1)},
                 .path = std::string{slash == url.npos ? "/" : url.substr(slash)}};
}

class Transfer {
 public:
  explicit Transfer(IProgress* progress) : progress_(progress) {}

  bool Connect(const Address& address) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    UniqueResource<addrinfo*, freeaddrinfo> found;
    if (getaddrinfo(address.host.c_str(), address.port.c_str(), &hints, found.put()) != 0) {
      return false;
    }
    socket_ = AdoptSocket(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    const addrinfo& server = *found.get();
    return socket_ &&
           (connect(socket_.get(), server.ai_addr, static_cast<int>(server.ai_addrlen)) == 0 ||
            WouldBlock());
  }

  bool Send(std::string_view bytes) {
    while (!bytes.empty()) {
      if (!WaitUntil(kWritable)) return false;
      const int count = send(socket_.get(), bytes.data(), static_cast<int>(bytes.size()), 0);
      if (count < 0) return false;
      bytes.remove_prefix(count);
    }
    return true;
  }

  // Reads until the server closes the connection.
  bool ReceiveSuccessfulReply() {
    constexpr size_t kStatusLineStart = std::string_view{"HTTP/1.1 200"}.size();
    std::string status;
    std::string buffer(kReceiveBufferSize, '\0');
    while (WaitUntil(kReadable)) {
      const int count = recv(socket_.get(), buffer.data(), static_cast<int>(buffer.size()), 0);
      if (count < 0) return false;
      if (count == 0) return status.starts_with("HTTP/") && status.ends_with(" 200");
      status.append(buffer, 0, std::min<size_t>(count, kStatusLineStart - status.size()));
    }
    return false;
  }

  bool IsCancelled() const { return progress_ && progress_->IsCancelled(); }

 private:
  enum Readiness { kReadable, kWritable };

  bool WaitUntil(Readiness readiness) const {
    for (long waited = 0; waited < kSilenceLimitMs && !IsCancelled(); waited += kCancelCheckMs) {
      fd_set ready{1, {socket_.get()}};
      fd_set failed = ready;
      timeval timeout{0, kCancelCheckMs * 1000};
      const int count = select(0, readiness == kReadable ? &ready : nullptr,
                               readiness == kWritable ? &ready : nullptr, &failed, &timeout);
      if (count != 0) return count > 0 && failed.fd_count == 0;
    }
    return false;
  }

  const ScopedWinsock winsock_;
  IProgress* const progress_;
  UniqueSocket socket_;
};

}  // namespace

HRESULT HttpGet(std::wstring_view url, IProgress* progress) {
  const std::optional<Address> address = ParseUrl(WideToUtf8(url));
  if (!address) return E_INVALIDARG;
  const std::string request = "GET " + address->path + " HTTP/1.1\r\nHost: " + address->host + ':' +
                              address->port + "\r\nConnection: close\r\n\r\n";
  Transfer transfer{progress};
  if (transfer.Connect(*address) && transfer.Send(request) && transfer.ReceiveSuccessfulReply()) {
    return S_OK;
  }
  return transfer.IsCancelled() ? E_ABORT : E_FAIL;
}

}  // namespace sim
