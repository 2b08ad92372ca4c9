#include "simulator/monitor/command_channel.h"

#include <cstring>

namespace sim {
namespace {

std::wstring NameFor(const wchar_t* prefix) {
  return service_channel::ObjectName(prefix, service_channel::kNetworkMonitor);
}

}  // namespace

CommandChannel::CommandChannel() : view_(NameFor(service_channel::kMappingPrefix)) {
  request_.CreateNamed(nullptr, NameFor(service_channel::kRequestEventPrefix).c_str(),
                       /*manual_reset=*/false);
  reply_.CreateNamed(nullptr, NameFor(service_channel::kReplyEventPrefix).c_str(),
                     /*manual_reset=*/true);
  mutex_.reset(CreateMutexW(nullptr, FALSE, NameFor(service_channel::kMutexPrefix).c_str()));
}

std::optional<CapCommand> CommandChannel::Read() const {
  CapCommand command;
  if (view_->length != sizeof(command)) return std::nullopt;
  std::memcpy(&command, view_->message, sizeof(command));
  if (command.code != CapCommand::kSetProcessCaps) return std::nullopt;
  return command;
}

void CommandChannel::Reply() {
  view_->length = service_channel::kReplyPresent;
  reply_.Set();
}

}  // namespace sim
