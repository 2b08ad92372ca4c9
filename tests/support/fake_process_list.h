#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sdk/process_list.h"

namespace test {

// A process-list library that lists what it is told to. One exists at a time.
class FakeProcessList final : public IProcessList {
 public:
  struct Process {
    uint32_t pid = 0;
    std::wstring image_path;
    int softid = 0;
    std::wstring software_name = {};
    int kind = 0;
    int list_class = 0;
  };

  // Windows gives no process an id this high, so ending these ends nothing.
  static constexpr uint32_t kUnusedPids = 0x7000'0000;

  FakeProcessList();
  ~FakeProcessList();

  // The library's entry point.
  static HRESULT __cdecl GetInterface(const GUID& interface_id, void** object);

  // Touch these only while the engine is not calling.
  std::vector<Process> processes;
  std::vector<std::string> calls;  // All but GetCount and GetRecord.
  std::function<void(const std::string& call)> on_call;

 private:
  void Release() override { Note("Release"); }
  void Prepare() override { Note("Prepare"); }
  void Finish() override { Note("Finish"); }
  void Enumerate() override { Note("Enumerate"); }
  void KillProcess(uint32_t pid) override { Note("Kill " + std::to_string(pid - kUnusedPids)); }
  void EndKillBatch() override { Note("EndKillBatch"); }
  void SetFilter(int filter) override { Note("SetFilter " + std::to_string(filter)); }
  void GetCount(uint32_t* count) override { *count = static_cast<uint32_t>(processes.size()); }
  void GetRecord(uint32_t index, ProcessListRecord* record) override;

  void Note(const std::string& call);
};

}  // namespace test
