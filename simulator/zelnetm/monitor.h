#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "common/win/handles.h"
#include "simulator/line_server/line_server.h"
#include "simulator/monitor/board.h"
#include "simulator/monitor/command_channel.h"
#include "simulator/monitor/flow_publisher.h"

namespace sim {

// The network monitor: grants the sample programs their rates as far as their caps allow, leaves
// the rest of the line to the speed-test server, and publishes it all.
class Monitor {
 public:
  Monitor(Board& board, LineServer& server);

  // Takes a command if one comes soon, and publishes.
  void RunRound();

 private:
  struct Process {
    UniqueHandle handle;  // Also keeps the id from being used again.
    std::wstring image_path;
  };

  struct Served {
    DWORD time;
    uint64_t bytes;
  };

  void TakeCommand(const CapCommand& command);
  void Publish();
  void PublishGarbage();
  void Freeze();
  const Process* FindLiveProcess(uint32_t pid);
  std::vector<YFlowRecord> MeasurePrograms();
  uint64_t MeasureServer();

  Board& board_;
  LineServer& server_;
  CommandChannel channel_;
  FlowPublisher publisher_;
  std::map<uint32_t, Process> processes_;
  std::deque<Served> served_;
};

}  // namespace sim
