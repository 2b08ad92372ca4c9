#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

// The lower-case image path of each process: in device form, or else the bare file name.
using ProcessPathMap = std::map<uint32_t, std::wstring>;

// Lets this process end those of other users. 0 on success, else -1.
int EnableDebugPrivilege();

// Every process that can be opened. False when the system gives no list.
bool BuildProcessPathMap(ProcessPathMap& map);

std::set<std::wstring> PidsToPaths(const ProcessPathMap& map, std::span<const uint32_t> pids);

// Whether two lower-case paths may name the same image: one is the other's tail in whole
// components, or they are its device form and its drive form.
bool ImagePathsMatch(std::wstring_view a, std::wstring_view b);

// Ends every process of the map whose path matches, except this one. Answers how many it ended.
int TerminateProcessesByPath(const ProcessPathMap& map, std::wstring_view path);

bool EndProcess(uint32_t pid, UINT exit_code);

// False also when the system will not tell.
bool HasProcessEnded(uint32_t pid);
