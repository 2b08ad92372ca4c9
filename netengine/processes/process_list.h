#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "common/dll_holder.h"
#include "common/win/com_ptr.h"
#include "netengine/processes/process_row.h"
#include "sdk/process_list.h"

// The suite's process-list library. While it is closed or missing, it lists and ends nothing. One
// thread uses it at a time.
class YProcessList {
 public:
  // Without an entry point, the first Open loads the library from beside this module.
  explicit YProcessList(ProcessListEntry entry = nullptr) : entry_(entry) {}

  void Open();
  void Close();

  // Has the library prepare itself, once after each Open.
  void Prepare();

  // A row for each process that has an image path, with the identity that the library gives it.
  // Nothing when the library lists no process at all.
  std::optional<std::vector<YProcessRow>> Enumerate();

  // Leaves to the library the processes that cannot be ended directly. Never ends this process.
  void Kill(std::span<const uint32_t> pids);

 private:
  YDllHolder library_;
  ProcessListEntry entry_;
  ComPtr<IProcessList> list_;
  bool prepared_ = false;
};
