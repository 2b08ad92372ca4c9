#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "common/event.h"
#include "sdk/plinq.h"
#include "simulator/monitor/board.h"

// Publishes the start and end of the machine's real processes for as long as it exists.
class ProcessWatcher {
 public:
  explicit ProcessWatcher(plinq::IEventCenter& center);
  ~ProcessWatcher();

 private:
  struct Process {
    UniqueHandle handle;  // Keeps the id from being used again before its end is published.
    std::wstring path;
  };

  void Run();

  // Null when the process cannot be asked for its path.
  const Process* Add(uint32_t pid);
  void Publish(plinq::ProcessEventType type, uint32_t pid, const Process& process);

  plinq::IEventCenter& center_;
  const sim::SharedMemory<sim::Board> board_ = sim::OpenBoard();
  std::map<uint32_t, Process> known_;
  YEvent stop_;
  YEvent watching_;  // See process_watch.h.
  UniqueHandle thread_;
};
