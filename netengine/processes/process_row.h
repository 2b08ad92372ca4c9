#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "sdk/flow_section.h"

inline constexpr int kUnknownId = -1;

// The two processes that have no image file.
inline constexpr uint32_t kIdlePid = 0;
inline constexpr uint32_t kSystemPid = 4;

// The kinds of software that the engine tells apart.
inline constexpr int kKindGame = 2;
inline constexpr int kKindSystem = 18;

// The list class of a process that the user must not end.
inline constexpr int kListClassEssential = 2;

// What the file-state detector or the process-list library knows about a program.
struct YSoftIdentity {
  int index = kUnknownId;  // The path's position in the detector's query.
  int flag = 0;
  int state_kind = 0;
  int list_class = 0;  // The detector's level.
  int softid = kUnknownId;
  std::wstring name;
  int kind = kUnknownId;  // The detector's category.
  std::array<std::wstring, 2> further_texts;
  std::wstring process_name;  // The detector's third text.

  bool operator==(const YSoftIdentity&) const = default;
};

// The latest traffic of one process.
struct YProcNetRecord {
  uint32_t pid = 0;
  std::wstring image_path;  // In lower case.
  YFlowTotals counters;
};

// One running process.
struct YProcessRow {
  uint32_t pid = 0;
  std::wstring image_path;
  int local_id = 0;  // The program that the engine files it under.
  YSoftIdentity identity;

  // Filled in when the core marks the row.
  YProcNetRecord traffic;
  bool marked = false;
  bool has_traffic = false;
  bool killable = false;
};

class IProcessChangeNotify {
 public:
  // A new process has been identified: the row holds its pid, image path and identity.
  virtual void OnProcessChange(uint32_t pid, YProcessRow& row) = 0;

 protected:
  ~IProcessChangeNotify() = default;
};
