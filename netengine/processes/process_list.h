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
#include "common/win/handles.h"
#include "netengine/processes/process_row.h"
#include "sdk/process_list.h"

// The suite's process-list library. While it is closed or missing, it lists and ends nothing.
//
// The library is called from a worker of its own alone, in the order of the calls below, so that
// a call that never returns holds up no thread but that one. Open and Prepare only hand their work
// over; Enumerate and Kill wait for it, but never past a signal of `stop`, a Close or
// `patience_ms`, and not at all while an earlier call that they gave up is still under way, when
// Prepare hands over nothing either: a reload is then left out, and a kill batch waits its turn.
// While a call that any object gave up is still inside the library, no worker is started for
// another, and it lists and ends nothing. The object is used by one thread at a time.
class YProcessList {
 public:
  // Far longer than the library takes to list every process.
  static constexpr DWORD kPatienceMs = 10'000;

  // Without an entry point, the first Open loads the library from beside this module.
  explicit YProcessList(ProcessListEntry entry = nullptr, DWORD give_up_ms = kGiveUpThreadMs,
                        DWORD patience_ms = kPatienceMs);

  // Gives the worker `give_up_ms` to let go of the library, and leaves it to end by itself after
  // that; it keeps this module loaded meanwhile.
  ~YProcessList();

  void Open();

  // Cuts every wait short, and waits up to `give_up_ms`, or until the deadline, for the library to
  // be let go of.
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

  // Set once the call that Enumerate or Kill last gave up has ended; null when none was given up.
  std::shared_ptr<const YEvent> unanswered() const { return unanswered_; }

 private:
  struct Worker;
  using Job = std::function<void(Worker&)>;

  // Counts the worker as stuck in the library.
  void GiveUpWorker();

  // True while a call that Enumerate or Kill gave up is still under way.
  bool IsHeldUp();

  // Hands the job to the worker. Answers the event that it sets when done, or null on failure.
  std::shared_ptr<YEvent> Post(Job job);

  // False when the job was not done before `stop`, a Close, the patience or a failure.
  bool Await(Job job, const YEvent& stop);

  const DWORD give_up_ms_;
  const DWORD patience_ms_;
  std::shared_ptr<Worker> worker_;
  std::shared_ptr<YEvent> unanswered_;  // Set when the call that was given up has ended.
  UniqueHandle thread_;
  YEvent closed_;       // Cuts waits short from Close to the next Open.
  bool stuck_ = false;  // A wait for the library was given up: the next is not worth making.
};
