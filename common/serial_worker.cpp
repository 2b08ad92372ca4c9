#include "common/serial_worker.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "common/exception_barrier.h"
#include "common/stuck_call.h"
#include "common/thread.h"
#include "common/win/critical_section.h"
#include "common/win/handles.h"

struct SerialWorker::Queue {
  // One caller that waits for a turn. Its event is its own, and goes with it: a handle that the
  // queue kept would stay with a task that waits behind a stuck one.
  struct Waiter {
    uint64_t turn;
    HANDLE done;
  };

  CriticalSection lock;  // Guards what follows; a leaf.
  std::deque<std::function<void()>> tasks;
  UniqueHandle thread;  // Null while the worker is idle.
  uint64_t posted = 0;  // Tasks so far, in order, and how many of them are done.
  uint64_t finished = 0;
  uint64_t given_up = 0;  // The last task that a wait gave up on: stuck until it is done.
  std::vector<Waiter*> waiters;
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
bool SerialWorker::AwaitTurn(uint64_t turn, const Deadline& deadline,
                             std::span<const HANDLE> cut_short) {
  if (turn == 0 || cut_short.size() >= MAXIMUM_WAIT_OBJECTS) return false;
  std::shared_ptr<Queue> queue;
  {
    const ScopedLock owner_lock{lock_};
    queue = queue_;
  }
  if (!queue) return false;
  const UniqueHandle done{CreateEventW(nullptr, /*bManualReset=*/TRUE, FALSE, nullptr)};
  Queue::Waiter waiter{turn, done.get()};
  const bool waiting = CatchAll(false, [&] {
    const ScopedLock lock{queue->lock};
    if (queue->finished >= turn || !done) return false;
    queue->waiters.push_back(&waiter);
    return true;
  });

  DWORD waited = WAIT_FAILED;
  if (waiting) {
    HANDLE events[MAXIMUM_WAIT_OBJECTS] = {done.get()};
    std::ranges::copy(cut_short, events + 1);
    waited = WaitForMultipleObjects(static_cast<DWORD>(cut_short.size() + 1), events, FALSE,
                                    deadline.RemainingMs());
  }
  const ScopedLock lock{queue->lock};
  std::erase(queue->waiters, &waiter);
  if (queue->finished >= turn) return true;
  if (waited == WAIT_TIMEOUT) queue->given_up = std::max(queue->given_up, turn);
  return false;
}

bool SerialWorker::Finish(const Deadline& deadline) {
  UniqueHandle thread;
  uint64_t posted = 0;
  {
    const ScopedLock owner_lock{lock_};
    if (!queue_) return true;
    // Its own handle stays with the queue, so that no second thread is started while it runs.
    const ScopedLock lock{queue_->lock};
    thread = DuplicateForWaiting(queue_->thread);
    posted = queue_->posted;
  }
  if (JoinOrGiveUp(thread, deadline)) return true;
  GiveUp(posted);
  return false;
}

bool SerialWorker::IsBusy() const {
  const ScopedLock owner_lock{lock_};
  if (!queue_) return false;
  const ScopedLock lock{queue_->lock};
  return static_cast<bool>(queue_->thread);
}

bool SerialWorker::IsStuck() const {
  const ScopedLock owner_lock{lock_};
  if (!queue_) return false;
  const ScopedLock lock{queue_->lock};
  return queue_->given_up > queue_->finished;
}

void SerialWorker::GiveUp(uint64_t turn) {
  const ScopedLock owner_lock{lock_};
  if (!queue_) return;
  const ScopedLock lock{queue_->lock};
  queue_->given_up = std::max(queue_->given_up, turn);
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
    const ScopedLock lock{queue.lock};
    ++queue.finished;
    for (const Queue::Waiter* waiter : queue.waiters) {
      if (waiter->turn <= queue.finished) SetEvent(waiter->done);
    }
  }
}
