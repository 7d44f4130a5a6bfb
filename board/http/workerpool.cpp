// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/http/workerpool.h"

namespace zam::board {

WorkerPool::WorkerPool(int threads, std::function<void()> atThreadEnd) : atThreadEnd_(std::move(atThreadEnd))
{
    // The threads start working as soon as the pool is built.
    for (int i = 0; i < threads; ++i)
        threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool()
{
    shutdown();
}

void WorkerPool::enqueue(std::function<void()> task)
{
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    // The notify comes after the lock is released, so the woken thread does not block on the mutex
    // again.
    wake_.notify_one();
}

void WorkerPool::shutdown()
{
    {
        std::lock_guard lock(mutex_);
        // stopping_ is set under the mutex, so a worker cannot miss it between checking the
        // predicate and starting to wait.
        stopping_ = true;
    }
    wake_.notify_all();
    // A worker leaves only once the queue is empty, so the join also waits for queued tasks to
    // finish.
    for (std::thread &thread : threads_)
        if (thread.joinable())
            thread.join();
}

void WorkerPool::work()
{
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            // Connections already accepted are served before the pool stops.
            if (tasks_.empty())
                break;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        // The task runs outside the lock, so other workers can take tasks meanwhile.
        task();
    }
    // This runs on the worker's own thread, after its last task.
    if (atThreadEnd_)
        atThreadEnd_();
}

} // namespace zam::board
