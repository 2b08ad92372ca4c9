#include "common/serial_worker.h"

#include <cstdint>
#include <deque>
#include <utility>

#include "common/exception_barrier.h"
#include "common/stuck_call.h"
#include "common/thread.h"
#include "common/win/critical_section.h"
#include "common/win/handles.h"

struct SerialWorker::Queue {
  CriticalSection lock;  // Guards what follows; a leaf.
  std::deque<std::function<void()>> tasks;
  UniqueHandle thread;  // Null while the worker is idle.
  uint64_t posted = 0;  // Tasks so far, in order, and how many of them are done.
  uint64_t finished = 0;
  // Woken as each task is done. Waiters need no handle of their own, which would stay with a task
  // that waits behind a stuck one.
  CONDITION_VARIABLE task_done = CONDITION_VARIABLE_INIT;
};

SerialWorker::SerialWorker(DWORD give_up_ms, size_t most_waiting)
    : give_up_ms_(give_up_ms), most_waiting_(most_waiting) {}

bool SerialWorker::Post(std::function<void()> task) {
  uint64_t number = 0;
  return Enqueue(std::move(task), number) != nullptr;
}

std::shared_ptr<SerialWorker::Queue> SerialWorker::Enqueue(std::function<void()> task,
                                                           uint64_t& number) {
  return CatchAll(std::shared_ptr<Queue>{}, [&]() -> std::shared_ptr<Queue> {
    const ScopedLock owner_lock{lock_};
    if (!queue_) queue_ = std::make_shared<Queue>();
    Queue& queue = *queue_;
    const ScopedLock lock{queue.lock};
    if (queue.tasks.size() >= most_waiting_) return nullptr;
    if (!queue.thread) queue.thread = StartOutlivingThread([shared = queue_] { Work(*shared); });
    if (!queue.thread) return nullptr;
    queue.tasks.push_back(std::move(task));
    number = ++queue.posted;
    return queue_;
  });
}

bool SerialWorker::Run(std::function<void()> task, DWORD timeout_ms) {
  const Deadline deadline{timeout_ms};
  return AwaitTurn(PostInTurn(std::move(task)), deadline);
}

uint64_t SerialWorker::PostInTurn(std::function<void()> task) {
  uint64_t number = 0;
  return Enqueue(std::move(task), number) ? number : 0;
}

// The queue is kept once made, so a turn stays good.
bool SerialWorker::AwaitTurn(uint64_t turn, const Deadline& deadline) {
  if (turn == 0) return false;
  std::shared_ptr<Queue> queue;
  {
    const ScopedLock owner_lock{lock_};
    queue = queue_;
  }
  if (!queue) return false;
  const ScopedLock lock{queue->lock};
  while (queue->finished < turn) {
    const DWORD remaining_ms = deadline.RemainingMs();
    if (remaining_ms == 0) return false;
    SleepConditionVariableCS(&queue->task_done, &queue->lock.native(), remaining_ms);
  }
  return true;
}

bool SerialWorker::Finish(const Deadline& deadline) {
  UniqueHandle thread;
  {
    const ScopedLock owner_lock{lock_};
    if (!queue_) return true;
    // Its own handle stays with the queue, so that no second thread is started while it runs.
    const ScopedLock lock{queue_->lock};
    thread = DuplicateForWaiting(queue_->thread);
  }
  return JoinOrGiveUp(thread, deadline);
}

bool SerialWorker::IsBusy() const {
  const ScopedLock owner_lock{lock_};
  if (!queue_) return false;
  const ScopedLock lock{queue_->lock};
  return static_cast<bool>(queue_->thread);
}

void SerialWorker::Work(Queue& queue) {
  for (;;) {
    std::function<void()> task;
    {
      const ScopedLock lock{queue.lock};
      if (queue.tasks.empty()) {
        // An idle worker holds no thread, which costs the host memory for as long as it lives:
        // the next task starts another.
        queue.thread.reset();
        return;
      }
      task = std::move(queue.tasks.front());
      queue.tasks.pop_front();
    }
    CatchAll(task);
    task = nullptr;
    {
      const ScopedLock lock{queue.lock};
      ++queue.finished;
    }
    WakeAllConditionVariable(&queue.task_done);
  }
}
