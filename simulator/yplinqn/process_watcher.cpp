#include "simulator/yplinqn/process_watcher.h"

#include <psapi.h>

#include <set>
#include <utility>

#include "common/thread.h"
#include "simulator/catalog/image_path.h"
#include "simulator/yplinqn/process_watch.h"
#include "simulator/yplinqn/value_set.h"

namespace {

// The real library is told by a driver. This one has to look, at the host's expense.
constexpr DWORD kLookPeriodMs = 500;

// Listing many processes is dear, so while the same sample programs run most looks are left out.
constexpr int kMostLooksLeftOut = 9;

std::set<uint32_t> SamplePrograms(const sim::Board& board) {
  std::set<uint32_t> pids;
  for (const sim::Board::Program& program : board.programs) {
    if (const uint32_t pid = program.pid) pids.insert(pid);
  }
  return pids;
}

std::set<uint32_t> RunningProcesses() {
  constexpr size_t kMostProcesses = 4096;
  DWORD pids[kMostProcesses];
  DWORD size = 0;
  EnumProcesses(pids, sizeof(pids), &size);
  return {pids, pids + size / sizeof(DWORD)};
}

}  // namespace

ProcessWatcher::ProcessWatcher(plinq::IEventCenter& center) : center_(center) {
  for (const uint32_t pid : RunningProcesses()) Add(pid);
  if (!stop_.Create(/*manual_reset=*/true)) return;
  thread_ = StartMemberThread(this, &ProcessWatcher::Run);
  // Every process that is not known by now is published as new.
  const std::wstring name = sim::ProcessWatchEventName(GetCurrentProcessId());
  if (thread_ && watching_.CreateNamed(nullptr, name.c_str(), /*manual_reset=*/true)) {
    watching_.Set();
  }
}

ProcessWatcher::~ProcessWatcher() {
  watching_.Reset();
  stop_.Set();
  JoinThread(thread_);
}

void ProcessWatcher::Run() {
  std::set<uint32_t> samples;
  int left_out = 0;
  while (!stop_.Wait(kLookPeriodMs)) {
    const std::set<uint32_t> previous = std::exchange(samples, SamplePrograms(*board_));
    if (!samples.empty() && samples == previous && ++left_out <= kMostLooksLeftOut) continue;
    left_out = 0;

    const std::set<uint32_t> running = RunningProcesses();
    if (running.empty()) continue;
    std::erase_if(known_, [&](const auto& entry) {
      const bool ended = !running.contains(entry.first);
      if (ended) Publish(plinq::kProcessEnded, entry.first, entry.second);
      return ended;
    });
    for (const uint32_t pid : running) {
      if (known_.contains(pid)) continue;
      if (const Process* process = Add(pid)) Publish(plinq::kProcessStarted, pid, *process);
    }
  }
}

const ProcessWatcher::Process* ProcessWatcher::Add(uint32_t pid) {
  UniqueHandle handle{OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid)};
  std::wstring path = sim::QueryImagePath(handle.get());
  if (path.empty()) return nullptr;
  return &(known_[pid] = {std::move(handle), std::move(path)});
}

void ProcessWatcher::Publish(plinq::ProcessEventType type, uint32_t pid, const Process& process) {
  ValueSet values;
  values.SetInt(plinq::kProcessEventType, type);
  values.SetInt(plinq::kProcessEventPid, static_cast<int32_t>(pid));
  values.SetString(plinq::kProcessEventPath, process.path.c_str());
  center_.Publish(plinq::kProcessEvent, &values);
}
