#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "common/win/handles.h"
#include "simulator/catalog/catalog.h"
#include "simulator/monitor/board.h"

namespace sim {

// Runs the simulated network monitor and sample programs as child processes, which end with the
// harness or with this process. There is room for one on a desktop. Every operation has taken
// effect when it returns, and failures throw.
class Harness {
 public:
  static constexpr uint16_t kAnyPort = 0;
  static constexpr uint32_t kDefaultLineSpeed = 12 * 1024 * 1024;

  // For the staged suite in this process's own folder.
  Harness();
  explicit Harness(std::wstring suite_folder);
  ~Harness();

  // Replaces a running monitor. The new one behaves normally and enforces no caps.
  void StartMonitor(uint16_t port = kAnyPort);

  // Ends it on the spot: a frozen monitor dies holding its lock.
  void KillMonitor();
  bool has_monitor() const { return static_cast<bool>(monitor_); }

  void SetBehaviour(MonitorBehaviour behaviour);

  // Bytes per second: what a speed test measures, the programs' traffic included.
  void SetLineSpeed(uint32_t bytes_per_second);

  // Where the monitor serves the speed test's files on 127.0.0.1.
  uint16_t port() const { return board_->port; }

  // Starts a sample program and answers its process id. `image` is a file name or a relative path,
  // and is made below the suite's folder "programs". A script takes a second for each step, and
  // repeats.
  uint32_t StartProgram(std::wstring_view image, Rates rates = {});
  uint32_t StartScriptedProgram(std::wstring_view image, std::span<const Rates> script);

  // Start every program of the catalog or of the crowd, with rates that sway around its own.
  void StartCatalog();
  void StartCrowd();

  std::wstring ImagePath(std::wstring_view image) const;
  void KillProgram(uint32_t pid);
  bool IsRunning(uint32_t pid) const;

  // Kills the program and lets go of it, after which its id may be given to another process.
  void DismissProgram(uint32_t pid);

  // What the monitor enforces on a sample program.
  Rates CapsOf(uint32_t pid) const;

  // The cap commands that monitors have taken so far.
  uint32_t command_count() const { return board_->commands; }

 private:
  UniqueHandle Launch(const std::wstring& path, const std::wstring& arguments);
  uint32_t LaunchProgram(std::wstring_view image, std::span<const Rates> script);
  void StartSwaying(std::span<const CatalogProgram> programs);
  void AwaitProgram(uint32_t pid) const;
  void AwaitMonitor() const;

  const std::wstring suite_folder_;
  const SharedMemory<Board> board_ = OpenBoard();
  UniqueHandle job_;
  UniqueHandle monitor_;
  std::map<uint32_t, UniqueHandle> programs_;  // The handles keep the ids from being used again.
};

}  // namespace sim
