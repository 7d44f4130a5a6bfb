// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zam::board {

// The HTTP server's worker threads. Each one calls `atThreadEnd` as it finishes, so the
// database connection it opened is closed on the thread that used it.
class WorkerPool : public httplib::TaskQueue {
public:
    WorkerPool(int threads, std::function<void()> atThreadEnd);
    ~WorkerPool() override;
    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    void enqueue(std::function<void()> task) override;
    void shutdown() override;

private:
    void work();

    std::function<void()> atThreadEnd_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace zam::board
