#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "common/event.h"
#include "common/thread.h"
#include "netengine/processes/process_row.h"
#include "sdk/process_list.h"

// The suite's process-list library. While it is closed or missing, it lists and ends nothing.
//
// Every object calls the library through one worker for the whole module, in the order of the
// calls below, so that a call that never returns holds one thread however many engines come and
// go, and what is handed over behind it is carried out once it has returned. Open and Prepare only
// hand their work over; Enumerate, Kill and Close wait for it, but never past a signal of `stop`, a
// Close or `patience_ms` (the deadline, for Close). A wait that runs out gives the call up, and
// while a call that any object gave up is still inside the library nothing waits: Enumerate then
// asks nothing, as nobody would take its answer, and a kill batch or Close is handed over to wait
// its turn.
// The object is used by one thread at a time; IsHeldUp may be asked from any.
class YProcessList {
 public:
  // Far longer than the library takes to list every process.
  static constexpr DWORD kPatienceMs = 10'000;

  // Without an entry point, the first Open loads the library from beside this module.
  explicit YProcessList(ProcessListEntry entry = nullptr, DWORD give_up_ms = kGiveUpThreadMs,
                        DWORD patience_ms = kPatienceMs);

  // Closes the list, and gives the worker `give_up_ms` to let go of the library; after that the
  // worker lets go of it by itself, and keeps this module loaded meanwhile.
  ~YProcessList();

  void Open();

  // Cuts every wait short, and waits up to `give_up_ms`, or until the deadline, for the library to
  // finish with the list.
  void Close() { Close(Deadline{give_up_ms_}); }
  void Close(const Deadline& deadline);

  // Has the library prepare itself, once after each Open.
  void Prepare();

  // A row for each process that has an image path, with the identity that the library gives it.
  // Nothing when the library lists no process at all, or did not answer before `stop`.
  std::optional<std::vector<YProcessRow>> Enumerate(const YEvent& stop);

  // Leaves to the library the processes that cannot be ended directly. Never ends this process. A
  // batch that the library is too slow for is still carried out once it answers.
  void Kill(std::span<const uint32_t> pids, const YEvent& stop);

  // True when the last Enumerate had no answer as the library was too slow for it or held up: its
  // rows are owed, and worth asking for again once the library is no longer held up.
  bool unanswered() const { return unanswered_; }

  // True while a call that was given up, by any object, is still inside the library.
  static bool IsHeldUp();

 private:
  struct Library;
  using Job = std::function<void(Library&)>;

  // Hands the job to the worker. Answers its turn, or 0 when it was not taken.
  uint64_t Post(Job job);

  // False when the job was not done before `stop`, a Close, the patience or a failure.
  bool Await(Job job, const YEvent& stop);

  const DWORD give_up_ms_;
  const DWORD patience_ms_;
  std::shared_ptr<Library> library_;  // Shared with the jobs, which may run after this is gone.
  YEvent closed_;                     // Cuts waits short from Close to the next Open.
  bool open_ = false;                 // From Open to Close.
  bool prepare_asked_ = false;        // Since the last Open.
  bool unanswered_ = false;
};
