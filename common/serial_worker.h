#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "common/thread.h"
#include "common/win/critical_section.h"

// Runs tasks one after another, in the order given, on a thread of its own: for calls into another
// component, which may take long or never come back. A thread starts with the first task and ends
// once there is none left, so an idle worker holds no thread. A task that never returns holds up
// only the tasks of its own worker, and Finish gives up on it. A worker never has two threads: what
// is posted after its thread was given up waits behind the task that holds it, so a component that
// never answers costs one thread however often it is asked.
//
// Busy is not stuck: only a task that an owner stopped waiting for, as its wait ran out, counts as
// stuck, and only until it is done. Tasks run after their caller may be gone, so each one owns what
// it uses.
class SerialWorker {
 public:
  static constexpr DWORD kGiveUpMs = kGiveUpThreadMs;

  static constexpr size_t kNoMostWaiting = SIZE_MAX;

  // At most `most_waiting` tasks wait at a time, behind the one under way: for calls that may be
  // dropped rather than pile up behind one that never returns.
  explicit SerialWorker(DWORD give_up_ms = kGiveUpMs, size_t most_waiting = kNoMostWaiting);
  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;
  ~SerialWorker() { Finish(); }

  // False when the task is not queued, for want of a thread or of memory, or as too many wait.
  // Any thread may post.
  bool Post(std::function<void()> task);

  // Queues the task and waits up to `timeout_ms` for it to be done. False when it is not done by
  // then; it may still run later, and it counts as stuck until it has.
  bool Run(std::function<void()> task, DWORD timeout_ms);

  // Queues the task and answers its turn, for AwaitTurn: 0 when it is not queued. So an owner can
  // hand over several tasks before it waits for any, and a task that waits behind a stuck one
  // holds no handle.
  uint64_t PostInTurn(std::function<void()> task);

  // Waits until the deadline, or a signal of one of `cut_short`, for the task of that turn, and so
  // for every task before it. False when it is not done by then, or was not queued. A wait that
  // runs out gives the task up; one that is cut short leaves it as it was.
  bool AwaitTurn(uint64_t turn, const Deadline& deadline, std::span<const HANDLE> cut_short = {});

  // Waits up to the give-up time for the tasks queued so far. A thread that has not finished by
  // then works through them on its own, and keeps this module loaded until it has. The worker can
  // be used again afterwards: its tasks then wait for that thread.
  void Finish() { Finish(Deadline{give_up_ms_}); }

  // The same against a deadline that the owner shares with its other waits. False when the tasks
  // were not done in time: they are then given up.
  bool Finish(const Deadline& deadline);

  // Whether a thread is at work, or stuck.
  bool IsBusy() const;

  // True while a task that was given up is not done: whatever is asked of the worker meanwhile
  // waits behind it, and is not worth waiting for.
  bool IsStuck() const;

 private:
  struct Queue;

  // Answers the queue that holds the task, and the task's number in it. Null when not queued.
  std::shared_ptr<Queue> Enqueue(std::function<void()> task, uint64_t& number);

  // Counts the tasks up to that turn as stuck until they are done.
  void GiveUp(uint64_t turn);

  static void Work(Queue& queue);

  const DWORD give_up_ms_;
  const size_t most_waiting_;
  mutable CriticalSection lock_;  // Guards queue_; taken before the queue's own lock.
  std::shared_ptr<Queue> queue_;  // Made with the first task, and kept: its thread may be stuck.
};
