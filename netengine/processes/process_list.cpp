#include "netengine/processes/process_list.h"

#include "common/paths.h"
#include "common/text.h"
#include "netengine/processes/process_terminator.h"

namespace {

constexpr int kAllProcesses = 0;
constexpr UINT kKilledExitCode = 0;

YProcessRow ToRow(const ProcessListRecord& record) {
  YProcessRow row;
  row.pid = record.pid;
  row.image_path = ViewOf(record.image_path);
  row.identity.flag = record.flag;
  row.identity.state_kind = record.state_kind;
  row.identity.list_class = record.list_class;
  row.identity.softid = record.softid;
  row.identity.name = ViewOf(record.software_name);
  row.identity.kind = record.kind;
  row.identity.process_name = ViewOf(record.process_name);
  return row;
}

}  // namespace

void YProcessList::Open() {
  if (!entry_ && !library_.module()) {
    library_.Load(GetModuleFolder(GetThisModule()) + kProcessListLibrary);
    entry_ = library_.GetExport<ProcessListEntry>(kProcessListExport);
  }
  if (entry_) entry_(kProcessListId, list_.put_void());
  prepared_ = false;
}

void YProcessList::Close() {
  if (list_) list_->Finish();
  list_.reset();
}

void YProcessList::Prepare() {
  if (list_ && !std::exchange(prepared_, true)) list_->Prepare();
}

std::optional<std::vector<YProcessRow>> YProcessList::Enumerate() {
  if (!list_) return std::nullopt;
  list_->SetFilter(kAllProcesses);
  list_->Enumerate();
  uint32_t count = 0;
  list_->GetCount(&count);
  if (count == 0) return std::nullopt;

  std::vector<YProcessRow> rows;
  for (uint32_t index = 0; index < count; ++index) {
    ProcessListRecord record;
    list_->GetRecord(index, &record);
    if (!ViewOf(record.image_path).empty()) rows.push_back(ToRow(record));
  }
  return rows;
}

void YProcessList::Kill(std::span<const uint32_t> pids) {
  if (!list_) return;
  for (const uint32_t pid : pids) {
    if (pid != GetCurrentProcessId() && !EndProcess(pid, kKilledExitCode)) list_->KillProcess(pid);
  }
  list_->EndKillBatch();
}
