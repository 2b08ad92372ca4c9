#include "netengine/processes/process_terminator.h"

#include <psapi.h>

#include <optional>

#include "common/text.h"
#include "common/win/handles.h"
#include "common/win/processes.h"

namespace {

constexpr UINT kEndedByPathExitCode = 0xFFFF'FFFF;
constexpr std::wstring_view kDevicePrefix = L"\\device\\";

std::wstring ImagePathOf(const UniqueHandle& process, const std::wstring& exe) {
  wchar_t path[MAX_PATH] = {};
  const bool known = GetProcessImageFileNameW(process.get(), path, MAX_PATH) != 0 && path[0];
  return ToLower(known ? path : exe.c_str());
}

// What follows the volume of a path in device form or drive form; nothing for any other path.
std::optional<std::wstring_view> BelowVolume(std::wstring_view path) {
  size_t root = std::wstring_view::npos;
  if (path.starts_with(kDevicePrefix)) {
    root = path.find(L'\\', kDevicePrefix.size());
  } else if (path.find(L":\\") == 1) {
    root = path.find(L'\\');
  }
  if (root == std::wstring_view::npos) return std::nullopt;
  return path.substr(root);
}

}  // namespace

int EnableDebugPrivilege() { return EnablePrivilege(SE_DEBUG_NAME) ? 0 : -1; }

bool BuildProcessPathMap(ProcessPathMap& map) {
  map.clear();
  const std::vector<RunningProcess> running = ListRunningProcesses();
  for (const auto& [pid, exe] : running) {
    const UniqueHandle process{OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid)};
    if (process) map[pid] = ImagePathOf(process, exe);
  }
  return !running.empty();
}

std::set<std::wstring> PidsToPaths(const ProcessPathMap& map, std::span<const uint32_t> pids) {
  std::set<std::wstring> paths;
  for (const uint32_t pid : pids) {
    if (const auto found = map.find(pid); found != map.end()) paths.insert(found->second);
  }
  return paths;
}

bool ImagePathsMatch(std::wstring_view a, std::wstring_view b) {
  if (a.empty() || b.empty()) return false;
  if (a == b) return true;

  const auto below_a = BelowVolume(a);
  const auto below_b = BelowVolume(b);
  if (below_a && below_b) {
    return a.starts_with(kDevicePrefix) != b.starts_with(kDevicePrefix) && below_a == below_b;
  }

  if (a.size() < b.size()) std::swap(a, b);
  return a.ends_with(b) && (b.front() == L'\\' || a[a.size() - b.size() - 1] == L'\\');
}

int TerminateProcessesByPath(const ProcessPathMap& map, std::wstring_view path) {
  const std::wstring wanted = ToLower(path);
  int ended = 0;
  for (const auto& [pid, image_path] : map) {
    if (pid == GetCurrentProcessId() || !ImagePathsMatch(image_path, wanted)) continue;
    if (EndProcess(pid, kEndedByPathExitCode)) ++ended;
  }
  return ended;
}

bool EndProcess(uint32_t pid, UINT exit_code) {
  const UniqueHandle process{OpenProcess(PROCESS_TERMINATE, FALSE, pid)};
  return process && TerminateProcess(process.get(), exit_code);
}

bool HasProcessEnded(uint32_t pid) {
  const UniqueHandle process{OpenProcess(SYNCHRONIZE, FALSE, pid)};
  if (!process) return GetLastError() == ERROR_INVALID_PARAMETER;
  return WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0;
}
