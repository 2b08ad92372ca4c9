// The process-list library: the real processes, with identities from the catalog.

#include "sdk/process_list.h"

#include <string>
#include <vector>

#include "common/exception_barrier.h"
#include "common/text.h"
#include "common/win/handles.h"
#include "common/win/processes.h"
#include "simulator/catalog/catalog.h"
#include "simulator/catalog/image_path.h"
#include "simulator/faults/hang.h"

namespace {

constexpr wchar_t kName[] = L"ysysopteng";

constexpr sim::CatalogProgram kUnknownProgram{.exe = {}};
constexpr sim::CatalogProgram kSystemProgram{
    .exe = {}, .kind = sim::kKindSystem, .list_class = sim::kListClassEssential};

struct Process {
  uint32_t pid;
  std::wstring image_path;
  std::wstring exe;
  const sim::CatalogProgram& program;
  std::wstring software_name{program.name};
};

// Windows' own programs, and the monitor, which stands for a service.
bool IsPartOfTheSystem(const std::wstring& image_path) {
  wchar_t windows_folder[MAX_PATH] = {};
  GetWindowsDirectoryW(windows_folder, MAX_PATH);
  const std::wstring path = ToLower(image_path);
  return path.starts_with(ToLower(windows_folder) + L'\\') || path.ends_with(L"\\zelnetm.exe");
}

const sim::CatalogProgram& Identify(const std::wstring& image_path) {
  if (const sim::CatalogProgram* program = sim::FindCatalogProgram(image_path)) return *program;
  return IsPartOfTheSystem(image_path) ? kSystemProgram : kUnknownProgram;
}

std::vector<Process> ListProcesses() {
  std::vector<Process> processes;
  for (const auto& [pid, exe] : ListRunningProcesses()) {
    const UniqueHandle process{OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid)};
    const std::wstring path = sim::QueryImagePath(process.get());
    processes.push_back({pid, path, exe, Identify(path)});
  }
  return processes;
}

class ProcessList final : public IProcessList {
 public:
  void Release() override {
    sim::HangIfTold(kName);
    delete this;
  }
  void Prepare() override { sim::HangIfTold(kName); }
  void Finish() override {
    sim::HangIfTold(kName);
    processes_.clear();
  }

  void Enumerate() override {
    sim::HangIfTold(kName);
    CatchAll([this] { processes_ = ListProcesses(); });
  }

  // This stand-in has no more rights than its caller, who has tried already.
  void KillProcess(uint32_t /*pid*/) override { sim::HangIfTold(kName); }
  void EndKillBatch() override { sim::HangIfTold(kName); }

  void SetFilter(int /*filter*/) override { sim::HangIfTold(kName); }
  void GetCount(uint32_t* count) override {
    sim::HangIfTold(kName);
    *count = static_cast<uint32_t>(processes_.size());
  }

  void GetRecord(uint32_t index, ProcessListRecord* record) override {
    sim::HangIfTold(kName);
    if (index >= processes_.size()) return;
    const Process& process = processes_[index];
    *record = {.pid = process.pid,
               .softid = process.program.softid,
               .image_path = process.image_path.c_str(),
               .process_name = process.exe.c_str(),
               .software_name = process.software_name.c_str(),
               .kind = process.program.kind,
               .list_class = process.program.list_class};
  }

 private:
  std::vector<Process> processes_;
};

}  // namespace

extern "C" __declspec(dllexport) HRESULT
    __cdecl GetInterface(const GUID& interface_id, void** object) {
  sim::HangIfTold(kName);
  *object = nullptr;
  if (interface_id != kProcessListId) return E_NOINTERFACE;
  *object = static_cast<IProcessList*>(new (std::nothrow) ProcessList);
  return *object ? S_OK : E_OUTOFMEMORY;
}
