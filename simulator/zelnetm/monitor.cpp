#include "simulator/zelnetm/monitor.h"

#include <algorithm>
#include <cstring>

#include "simulator/catalog/image_path.h"

namespace sim {
namespace {

constexpr DWORD kRoundMs = 20;
constexpr DWORD kSecondMs = 1000;

// However greedy the programs are, the server keeps this fraction of the line.
constexpr uint32_t kServerShareDivisor = 10;

constexpr uint8_t kGarbageByte = 0xA5;
constexpr uint32_t kGarbageWord = 0xA5A5'A5A4;

}  // namespace

Monitor::Monitor(Board& board, LineServer& server) : board_(board), server_(server) {
  // Caps die with the monitor that enforced them.
  for (Board::Program& program : board_.programs) program.caps = Rates{};
}

void Monitor::RunRound() {
  const bool requested = channel_.requested().Wait(kRoundMs);
  const MonitorBehaviour behaviour = board_.behaviour;
  const bool answers =
      requested && behaviour != MonitorBehaviour::kDeaf && behaviour != MonitorBehaviour::kFrozen;
  if (answers) {
    if (const auto command = channel_.Read()) TakeCommand(*command);
  }

  if (behaviour == MonitorBehaviour::kFrozen) {
    Freeze();
  } else if (behaviour == MonitorBehaviour::kGarbage) {
    PublishGarbage();
  } else {
    Publish();
  }

  // After publishing, so that the client's next sample shows its cap.
  if (answers) channel_.Reply();
  ++board_.rounds;
}

void Monitor::TakeCommand(const CapCommand& command) {
  Board::Program* program = command.pid != 0 ? board_.Find(command.pid) : nullptr;
  if (program) program->caps = Rates{.download = command.download, .upload = command.upload};
  ++board_.commands;
}

void Monitor::Publish() {
  const std::vector<YFlowRecord> records = MeasurePrograms();
  YFlowTotals totals;
  for (const YFlowRecord& record : records) {
    for (size_t i = 0; i < totals.cur.size(); ++i) totals.cur[i] += record.counters.cur[i];
  }

  const uint32_t line = board_.line_speed;
  const uint64_t most_taken = line - line / kServerShareDivisor;
  server_.SetLineSpeed(line -
                       static_cast<uint32_t>(std::min(totals.cur[kFlowReceived], most_taken)));
  totals.cur[kFlowReceived] += MeasureServer();
  publisher_.Publish(totals, records);
}

// By turns a block that lies outside the section, and one that is full of noise.
void Monitor::PublishGarbage() {
  FlowPublisher::Section& section = publisher_.section();
  publisher_.Lock();
  section.header.block_offset =
      board_.rounds % 2 == 0 ? kGarbageWord : offsetof(FlowPublisher::Section, block);
  section.block.count_a = section.block.count_b = kGarbageWord;
  section.block.totals.cur.fill(kGarbageWord);
  std::memset(static_cast<void*>(section.records), kGarbageByte, sizeof(section.records));
  publisher_.Unlock();
}

void Monitor::Freeze() {
  publisher_.Lock();
  while (board_.behaviour == MonitorBehaviour::kFrozen) {
    ++board_.rounds;
    Sleep(kRoundMs);
  }
  publisher_.Unlock();
}

const Monitor::Process* Monitor::FindLiveProcess(uint32_t pid) {
  const auto [entry, is_new] = processes_.try_emplace(pid);
  Process& process = entry->second;
  if (is_new) {
    process.handle.reset(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid));
    process.image_path = QueryImagePath(process.handle.get());
  }
  if (WaitForSingleObject(process.handle.get(), 0) == WAIT_TIMEOUT) return &process;
  processes_.erase(entry);
  return nullptr;
}

std::vector<YFlowRecord> Monitor::MeasurePrograms() {
  std::vector<YFlowRecord> records;
  for (Board::Program& program : board_.programs) {
    if (program.pid == 0) continue;
    if (const Process* process = FindLiveProcess(program.pid)) {
      records.push_back(
          MakeFlowRecord(program.pid, process->image_path, program.Granted(), program.caps));
    } else {
      program.demand = program.caps = Rates{};
      program.pid = 0;
    }
  }
  return records;
}

// Bytes per second, over the last second.
uint64_t Monitor::MeasureServer() {
  const Served now = served_.emplace_back(Served{GetTickCount(), server_.bytes_served()});
  while (served_.size() > 1 && now.time - served_[1].time >= kSecondMs) served_.pop_front();
  const Served& then = served_.front();
  return (now.bytes - then.bytes) * kSecondMs / std::max(now.time - then.time, kSecondMs);
}

}  // namespace sim
