#include "netengine/processes/process_list.h"

#include <utility>

#include "common/dll_holder.h"
#include "common/exception_barrier.h"
#include "common/paths.h"
#include "common/serial_worker.h"
#include "common/text.h"
#include "common/win/com_ptr.h"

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

// One for the whole module: a call that was given up may hold the library for good, and what any
// engine asks meanwhile waits behind it rather than beside it.
SerialWorker& LibraryWorker() {
  static SerialWorker worker;
  return worker;
}

}  // namespace

// What one object holds of the library, shared with its jobs and let go of on the worker's thread.
struct YProcessList::Library {
  explicit Library(ProcessListEntry entry) : entry(entry) {}

  YDllHolder holder;
  ProcessListEntry entry;
  ComPtr<IProcessList> list;  // Goes before the library that made it.
};

YProcessList::YProcessList(ProcessListEntry entry, DWORD give_up_ms, DWORD patience_ms)
    : give_up_ms_(give_up_ms),
      patience_ms_(patience_ms),
      library_(std::make_shared<Library>(entry)) {
  closed_.Create(/*manual_reset=*/true);
}

// The library is let go of on the worker's thread, behind this object's last calls; only when no
// thread can be had for that does it go on this one.
YProcessList::~YProcessList() {
  Close();
  LibraryWorker().Post([library = std::move(library_)] {});
  if (!IsHeldUp()) LibraryWorker().Finish(Deadline{give_up_ms_});
}

void YProcessList::Open() {
  closed_.Reset();
  open_ = true;
  prepare_asked_ = false;
  Post([](Library& library) {
    if (!library.entry && !library.holder.module()) {
      library.holder.Load(GetModuleFolder(GetThisModule()) + kProcessListLibrary);
      library.entry = library.holder.GetExport<ProcessListEntry>(kProcessListExport);
    }
    library.list.reset();
    if (library.entry) library.entry(kProcessListId, library.list.put_void());
  });
}

void YProcessList::Close(const Deadline& deadline) {
  closed_.Set();
  if (!std::exchange(open_, false)) return;
  const uint64_t turn = Post([](Library& library) {
    if (library.list) library.list->Finish();
    library.list.reset();
  });
  if (!IsHeldUp()) LibraryWorker().AwaitTurn(turn, deadline);
}

void YProcessList::Prepare() {
  if (std::exchange(prepare_asked_, true)) return;
  Post([](Library& library) {
    if (library.list) library.list->Prepare();
  });
}

std::optional<std::vector<YProcessRow>> YProcessList::Enumerate(const YEvent& stop) {
  unanswered_ = IsHeldUp();
  if (unanswered_) return std::nullopt;
  const auto rows = std::make_shared<std::optional<std::vector<YProcessRow>>>();
  const bool done = Await(
      [rows](Library& library) {
        IProcessList* list = library.list.get();
        if (!list) return;
        list->SetFilter(kAllProcesses);
        list->Enumerate();
        uint32_t count = 0;
        list->GetCount(&count);
        if (count == 0) return;

        std::vector<YProcessRow> listed;
        for (uint32_t index = 0; index < count; ++index) {
          ProcessListRecord record;
          list->GetRecord(index, &record);
          if (!ViewOf(record.image_path).empty()) listed.push_back(ToRow(record));
        }
        *rows = std::move(listed);
      },
      stop);
  unanswered_ = !done && IsHeldUp();
  return done ? std::move(*rows) : std::nullopt;
}

// A batch may wait behind a call that the library has not answered yet, so each process is opened
// now: its id cannot go to another process before the batch has run.
void YProcessList::Kill(std::span<const uint32_t> pids, const YEvent& stop) {
  struct Target {
    uint32_t pid;
    std::shared_ptr<UniqueHandle> process;  // Empty when it cannot be opened to be ended.
  };
  std::vector<Target> targets;
  for (const uint32_t pid : pids) {
    if (pid == GetCurrentProcessId()) continue;
    targets.push_back({pid, std::make_shared<UniqueHandle>(
                                OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid))});
  }
  Job job = [targets = std::move(targets)](Library& library) {
    if (!library.list) return;
    for (const Target& target : targets) {
      if (*target.process && TerminateProcess(target.process->get(), kKilledExitCode)) continue;
      library.list->KillProcess(target.pid);
    }
    library.list->EndKillBatch();
  };
  if (IsHeldUp()) {
    Post(std::move(job));
    return;
  }
  Await(std::move(job), stop);
}

bool YProcessList::IsHeldUp() { return LibraryWorker().IsStuck(); }

uint64_t YProcessList::Post(Job job) {
  return LibraryWorker().PostInTurn([job = std::move(job), library = library_] { job(*library); });
}

bool YProcessList::Await(Job job, const YEvent& stop) {
  const HANDLE cut_short[] = {stop.handle(), closed_.handle()};
  return LibraryWorker().AwaitTurn(Post(std::move(job)), Deadline{patience_ms_}, cut_short);
}
