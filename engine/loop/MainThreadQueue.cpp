/*
 * Passes actions between threads through one mutex-guarded vector, which Post fills and Drain
 * empties in a single swap.
 */
#include "engine/loop/MainThreadQueue.h"

#include <thread>

namespace engine {
namespace {
// Dynamic initialisation runs on the process's main thread, before main().
const std::thread::id kMainThread = std::this_thread::get_id();
} // namespace

bool MainThreadQueue::IsMainThread() { return std::this_thread::get_id() == kMainThread; }

MainThreadQueue& MainThreadQueue::Instance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(action));
}

size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    // Runs without the lock, so an action can call Post itself; the mutex isn't recursive and
    // would otherwise deadlock.
    for (auto& action : batch) action();
    return batch.size();
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    // Other threads may post right after this, so the count is only a snapshot.
    return pending_.size();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(mutex_);
    pending_.clear();
}

} // namespace engine
