#include "common/serial_worker.h"

#include <deque>
#include <utility>

#include "common/event.h"
#include "common/exception_barrier.h"
#include "common/thread.h"
#include "common/win/critical_section.h"
#include "common/win/handles.h"

struct SerialWorker::Queue {
  CriticalSection lock;  // Guards what follows; a leaf.
  std::deque<std::function<void()>> tasks;
  UniqueHandle thread;  // Null while the worker is idle.
};

SerialWorker::SerialWorker(DWORD give_up_ms) : give_up_ms_(give_up_ms) {}

bool SerialWorker::Post(std::function<void()> task) {
  return CatchAll(false, [&] {
    const ScopedLock owner_lock{lock_};
    if (!queue_) queue_ = std::make_shared<Queue>();
    Queue& queue = *queue_;
    const ScopedLock lock{queue.lock};
    if (!queue.thread) queue.thread = StartOutlivingThread([shared = queue_] { Work(*shared); });
    if (!queue.thread) return false;
    queue.tasks.push_back(std::move(task));
    return true;
  });
}

bool SerialWorker::Run(std::function<void()> task, DWORD timeout_ms) {
  return CatchAll(false, [&] {
    const auto done = std::make_shared<YEvent>();
    if (!done->Create(/*manual_reset=*/true)) return false;
    const bool posted = Post([task = std::move(task), done] {
      CatchAll(task);
      done->Set();
    });
    return posted && done->Wait(timeout_ms);
  });
}

bool SerialWorker::Finish(const Deadline& deadline) {
  std::shared_ptr<Queue> queue;
  {
    const ScopedLock owner_lock{lock_};
    queue = std::exchange(queue_, nullptr);
  }
  if (!queue) return true;
  UniqueHandle thread;
  {
    const ScopedLock lock{queue->lock};
    thread = std::move(queue->thread);
  }
  return JoinOrGiveUp(thread, deadline);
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
  }
}
