#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/event.h"
#include "common/service_naming.h"
#include "simulator/monitor/shared_memory.h"

namespace sim {

// The tray's end of the service pipe: one client at a time, on a thread of its own. Failures throw.
class TrayServer {
 public:
  struct Reply {
    std::string bytes;  // Written as they are, so that they can be anything but a frame.
    bool hang_up = false;
  };
  using Responder = std::function<Reply(const std::string& request)>;

  static std::string Frame(std::string_view message);

  // Answers every request with success and the number 1.
  static Reply Acknowledge(const std::string& request);

  explicit TrayServer(const PipeId& id, Responder responder = Acknowledge);
  ~TrayServer();

  // Either makes the pipe known as the service's, for as long as the server lives.
  void RegisterInDirectory(const std::wstring& service);
  void RegisterInRegistry(const std::wstring& service);

  std::wstring pipe_path() const { return kPipePrefix + FormatPipeId(id_); }

 private:
  void Serve();
  bool AnswerOneRequest();

  // Runs one overlapped call to its end. False when it fails or the server is stopped.
  bool Complete(const std::function<BOOL(OVERLAPPED*)>& call, size_t expected_size);

  const PipeId id_;
  const Responder responder_;
  UniqueHandle pipe_;
  YEvent stop_;
  YEvent done_;
  UniqueHandle thread_;
  std::optional<SharedMemory<service_directory::Table>> directory_;
  std::wstring registry_key_;
};

}  // namespace sim
