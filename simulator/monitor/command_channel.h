#pragma once

#include <optional>

#include "common/event.h"
#include "common/win/handles.h"
#include "sdk/cap_command.h"
#include "sdk/service_channel.h"
#include "simulator/monitor/shared_memory.h"

namespace sim {

// The network monitor's end of its request/reply channel.
class CommandChannel {
 public:
  CommandChannel();

  // Signalled once for each request.
  const YEvent& requested() const { return request_; }

  // The current request; nothing when it is not a cap command.
  std::optional<CapCommand> Read() const;

  // Acknowledges the current request with an empty reply.
  void Reply();

 private:
  SharedMemory<service_channel::View> view_;
  YEvent request_;
  YEvent reply_;
  UniqueHandle mutex_;
};

}  // namespace sim
