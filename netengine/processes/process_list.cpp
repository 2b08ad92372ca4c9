#include "netengine/processes/process_list.h"

#include <deque>
#include <utility>

#include "common/dll_holder.h"
#include "common/exception_barrier.h"
#include "common/paths.h"
#include "common/stuck_call.h"
#include "common/text.h"
#include "common/win/com_ptr.h"
#include "common/win/critical_section.h"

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

// A call that was given up may hold the library for good: no engine's worker starts beside it.
StuckCall& LibraryCall() {
  static StuckCall library;
  return library;
}

}  // namespace

// Shared by the worker's thread, which may outlive the object that started it.
struct YProcessList::Worker {
  struct Task {
    Job job;
    std::shared_ptr<YEvent> done;
  };

  explicit Worker(ProcessListEntry entry) : entry(entry) { wake.Create(/*manual_reset=*/false); }

  void Loop() {
    for (;;) {
      Task task;
      {
        const ScopedLock lock{queue_lock};
        if (queue.empty() && ending) break;
        if (!queue.empty()) {
          task = std::move(queue.front());
          queue.pop_front();
        }
      }
      if (!task.job) {
        wake.Wait(INFINITE);
        continue;
      }
      CatchAll([&] { task.job(*this); });
      task.done->Set();
    }
    // The library goes with the last reference to it, on this thread.
    list.reset();
  }

  CriticalSection queue_lock;  // Guards queue and ending.
  std::deque<Task> queue;
  bool ending = false;
  YEvent wake;

  // The worker's own.
  YDllHolder library;
  ProcessListEntry entry;
  ComPtr<IProcessList> list;
  bool prepared = false;
};

YProcessList::YProcessList(ProcessListEntry entry, DWORD give_up_ms, DWORD patience_ms)
    : give_up_ms_(give_up_ms), patience_ms_(patience_ms), worker_(std::make_shared<Worker>(entry)) {
  closed_.Create(/*manual_reset=*/true);
}

YProcessList::~YProcessList() {
  Close();
  {
    const ScopedLock lock{worker_->queue_lock};
    worker_->ending = true;
  }
  worker_->wake.Set();
  JoinOrGiveUp(thread_, stuck_ ? 0 : give_up_ms_, LibraryCall());
}

void YProcessList::Open() {
  closed_.Reset();
  Post([](Worker& worker) {
    if (!worker.entry && !worker.library.module()) {
      worker.library.Load(GetModuleFolder(GetThisModule()) + kProcessListLibrary);
      worker.entry = worker.library.GetExport<ProcessListEntry>(kProcessListExport);
    }
    worker.list.reset();
    if (worker.entry) worker.entry(kProcessListId, worker.list.put_void());
    worker.prepared = false;
  });
}

void YProcessList::Close(const Deadline& deadline) {
  closed_.Set();
  if (!thread_ || stuck_) return;
  const auto done = Post([](Worker& worker) {
    if (worker.list) worker.list->Finish();
    worker.list.reset();
  });
  if (!done || !done->Wait(deadline.RemainingMs())) GiveUpWorker();
}

void YProcessList::Prepare() {
  if (IsHeldUp()) return;
  Post([](Worker& worker) {
    if (worker.list && !std::exchange(worker.prepared, true)) worker.list->Prepare();
  });
}

std::optional<std::vector<YProcessRow>> YProcessList::Enumerate(const YEvent& stop) {
  const auto rows = std::make_shared<std::optional<std::vector<YProcessRow>>>();
  const bool done = Await(
      [rows](Worker& worker) {
        IProcessList* list = worker.list.get();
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
  const Job job = [targets = std::move(targets)](Worker& worker) {
    if (!worker.list) return;
    for (const Target& target : targets) {
      if (*target.process && TerminateProcess(target.process->get(), kKilledExitCode)) continue;
      worker.list->KillProcess(target.pid);
    }
    worker.list->EndKillBatch();
  };
  // While the library keeps a call that was given up, the batch waits its turn, unwaited for.
  if (unanswered_ && !unanswered_->Wait(0)) {
    Post(job);
    return;
  }
  Await(job, stop);
}

void YProcessList::GiveUpWorker() {
  stuck_ = true;
  LibraryCall().Remember(thread_);
}

std::shared_ptr<YEvent> YProcessList::Post(Job job) {
  if (!thread_ && !LibraryCall().IsStuck()) {
    thread_ = StartOutlivingThread([worker = worker_] {
      LibraryCall().Enter();
      worker->Loop();
      LibraryCall().Leave();
    });
  }
  auto done = std::make_shared<YEvent>();
  if (!thread_ || !done->Create(/*manual_reset=*/true)) return nullptr;
  {
    const ScopedLock lock{worker_->queue_lock};
    worker_->queue.push_back({std::move(job), done});
  }
  worker_->wake.Set();
  return done;
}

// While the library keeps a call that was given up, the next would only wait in vain, and what is
// handed over would pile up behind it.
bool YProcessList::IsHeldUp() {
  if (unanswered_ && !unanswered_->Wait(0)) return true;
  unanswered_ = nullptr;
  return false;
}

bool YProcessList::Await(Job job, const YEvent& stop) {
  if (IsHeldUp()) return false;
  const auto done = Post(std::move(job));
  if (!done) return false;
  const HANDLE events[] = {done->handle(), stop.handle(), closed_.handle()};
  const DWORD waited = WaitForMultipleObjects(std::size(events), events, FALSE, patience_ms_);
  if (waited == WAIT_TIMEOUT) unanswered_ = done;
  return waited == WAIT_OBJECT_0;
}
