/*
 * Starts, steers and ends a monitor and sample programs, all held in one job. Settings reach the
 * monitor through the board, while programs get their rates as command-line arguments and are kept
 * by process id. After a change the code waits on the board, for a program to appear or for the
 * monitor to go through further rounds, so that the effect is there when the call returns. A start
 * or a wait that fails throws std::runtime_error.
 */
#include "simulator/harness/harness.h"

#include <shlobj.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "common/files.h"
#include "common/paths.h"
#include "common/text.h"

namespace sim {
namespace {

constexpr wchar_t kMonitorImage[] = L"simulator\\zelnetm.exe";
constexpr wchar_t kSampleImage[] = L"simulator\\sample_program.exe";

constexpr DWORD kPatienceMs = 30'000;
constexpr DWORD kPollMs = 2;
constexpr UINT kKilledExitCode = 1;

// The round in progress may have read the board already; the one after it has not.
constexpr uint32_t kRoundsToTakeEffect = 2;

constexpr uint32_t kSwayPercents[] = {100, 108, 94, 103, 89, 112, 97};

void Require(bool condition, const char* failure) {
  if (!condition) throw std::runtime_error(failure);
}

// Fails at once when the process that is waited for has ended.
void Await(const UniqueHandle& process, const std::function<bool()>& done, const char* failure) {
  // The unsigned difference stays right when the tick count wraps around to 0.
  const DWORD start = GetTickCount();
  while (!done()) {
    // The wait serves as both the pause between polls and the check for an early end: a timeout
    // means that the process still runs.
    Require(WaitForSingleObject(process.get(), kPollMs) == WAIT_TIMEOUT &&
                GetTickCount() - start < kPatienceMs,
            failure);
  }
}

// Termination is asynchronous, hence the wait. The handle stays open, so a killed program can
// still be asked about, and its process id is not reused meanwhile.
void Kill(const UniqueHandle& process) {
  if (!process) return;
  TerminateProcess(process.get(), kKilledExitCode);
  WaitForSingleObject(process.get(), kPatienceMs);
}

// The system ends the job's processes when the last handle to it closes, even if this process dies
// without running destructors.
UniqueHandle MakeKillOnCloseJob() {
  UniqueHandle job{CreateJobObjectW(nullptr, nullptr)};
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  Require(job && SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits,
                                         sizeof(limits)),
          "cannot make a job");
  return job;
}

std::vector<Rates> SwayingScript(const CatalogProgram& program, size_t phase) {
  std::vector<Rates> script;
  for (size_t step = 0; step < std::size(kSwayPercents); ++step) {
    // The phase shifts the start within the cycle. With a download of 1000, phase 0 begins 1000,
    // 1080, 940 and phase 1 begins 1080, 940, 1030. The products are 32 bits wide, so a rate must
    // stay below about 38 million.
    const uint32_t percent = kSwayPercents[(step + phase) % std::size(kSwayPercents)];
    script.push_back({program.download * percent / 100, program.upload * percent / 100});
  }
  return script;
}

}  // namespace

Harness::Harness() : Harness(GetModuleFolder(nullptr)) {}

Harness::Harness(std::wstring suite_folder)
    : suite_folder_(AddTrailingSlash(std::move(suite_folder))), job_(MakeKillOnCloseJob()) {
  board_->line_speed = kDefaultLineSpeed;
}

// Waits for the children, so that their names and files are free for whoever comes next.
Harness::~Harness() {
  // Ends them all at once; the calls after it then mainly wait.
  TerminateJobObject(job_.get(), kKilledExitCode);
  Kill(monitor_);
  for (const auto& [pid, process] : programs_) Kill(process);
}

void Harness::StartMonitor(uint16_t port) {
  KillMonitor();
  // Written before the launch, so that the new monitor finds its port and normal behaviour from
  // the start.
  board_->port = port;
  board_->behaviour = MonitorBehaviour::kNormal;
  monitor_ = Launch(suite_folder_ + kMonitorImage, {});
  AwaitMonitor();
}

void Harness::KillMonitor() {
  Kill(monitor_);
  monitor_.reset();
}

void Harness::SetBehaviour(MonitorBehaviour behaviour) {
  board_->behaviour = behaviour;
  AwaitMonitor();
}

void Harness::SetLineSpeed(uint32_t bytes_per_second) {
  board_->line_speed = bytes_per_second;
  AwaitMonitor();
}

uint32_t Harness::StartProgram(std::wstring_view image, Rates rates) {
  return StartScriptedProgram(image, {&rates, 1});
}

uint32_t Harness::StartScriptedProgram(std::wstring_view image, std::span<const Rates> script) {
  const uint32_t pid = LaunchProgram(image, script);
  // The program has to be on the board before the monitor's rounds are counted, or those rounds
  // could pass without it.
  AwaitProgram(pid);
  AwaitMonitor();
  return pid;
}

void Harness::StartCatalog() { StartSwaying(Catalog()); }

void Harness::StartCrowd() { StartSwaying(Crowd()); }

std::wstring Harness::ImagePath(std::wstring_view image) const {
  return suite_folder_ + L"programs\\" + std::wstring{image};
}

// The entry stays in the map, so IsRunning can answer false for it. DismissProgram also erases it,
// after which the id makes at() throw std::out_of_range.
void Harness::KillProgram(uint32_t pid) {
  Kill(programs_.at(pid));
  AwaitMonitor();
}

bool Harness::IsRunning(uint32_t pid) const {
  return WaitForSingleObject(programs_.at(pid).get(), 0) == WAIT_TIMEOUT;
}

void Harness::DismissProgram(uint32_t pid) {
  KillProgram(pid);
  programs_.erase(pid);
}

// An id that is not on the board gets default rates, not an error.
Rates Harness::CapsOf(uint32_t pid) const {
  const Board::Program* program = board_->Find(pid);
  return program ? program->caps.load() : Rates{};
}

UniqueHandle Harness::Launch(const std::wstring& path, const std::wstring& arguments) {
  // Quoted, as the folder may contain spaces. The arguments bring their own leading space, and
  // CreateProcessW needs a buffer that it may write to.
  std::wstring command_line = L'"' + path + L'"' + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION started{};
  // Suspended, so that the process runs none of its code before it is in the job.
  Require(CreateProcessW(path.c_str(), command_line.data(), nullptr, nullptr, FALSE,
                         CREATE_SUSPENDED | DETACHED_PROCESS, nullptr, nullptr, &startup, &started),
          "cannot start a simulated process");
  UniqueHandle process{started.hProcess};
  const UniqueHandle thread{started.hThread};

  const bool in_job = AssignProcessToJobObject(job_.get(), process.get());
  // Outside the job nothing would end the process, and it would stay suspended.
  if (!in_job) Kill(process);
  Require(in_job, "cannot put a simulated process into the job");
  ResumeThread(thread.get());
  return process;
}

uint32_t Harness::LaunchProgram(std::wstring_view image, std::span<const Rates> script) {
  const std::wstring path = ImagePath(image);
  // Each image name is a copy of the one sample program, made at its first use and kept for later
  // starts.
  if (!FileExists(path)) {
    SHCreateDirectoryExW(nullptr, GetParentFolder(path).c_str(), nullptr);
    Require(CopyFileW((suite_folder_ + kSampleImage).c_str(), path.c_str(), TRUE),
            "cannot copy the sample program");
  }
  std::wstring arguments;
  // Two steps become " 1000:500 2000:0", download before upload.
  for (const Rates& step : script) arguments += Format(L" %u:%u", step.download, step.upload);

  UniqueHandle process = Launch(path, arguments);
  const uint32_t pid = GetProcessId(process.get());
  programs_[pid] = std::move(process);
  return pid;
}

void Harness::StartSwaying(std::span<const CatalogProgram> programs) {
  std::vector<uint32_t> pids;
  for (const CatalogProgram& program : programs) {
    for (int i = 0; i < program.processes; ++i) {
      // The number of processes launched so far is the phase, which keeps neighbours from swaying
      // in step. The waiting comes after the loop, so that they start up side by side.
      pids.push_back(LaunchProgram(program.exe, SwayingScript(program, pids.size())));
    }
  }
  for (const uint32_t pid : pids) AwaitProgram(pid);
  AwaitMonitor();
}

void Harness::AwaitProgram(uint32_t pid) const {
  Await(
      programs_.at(pid), [&] { return board_->Find(pid) != nullptr; },
      "a sample program did not start");
}

// Without a monitor there is nothing to wait for, which lets the line speed be set before it
// starts.
void Harness::AwaitMonitor() const {
  if (!monitor_) return;
  const uint32_t start = board_->rounds;
  // From round 41 the wait ends at 43. The unsigned difference also holds across a wrap of the
  // counter.
  Await(
      monitor_, [&] { return board_->rounds - start >= kRoundsToTakeEffect; },
      "the monitor does not run; its port may be taken");
}

}  // namespace sim
