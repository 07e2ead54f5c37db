/*
 * Routes callbacks by mode: at once, to the main-thread queue, into a held list, or through a job
 * list emptied by one worker thread. Deliver wraps each action so that it does nothing once the
 * deliverer is gone. One mutex guards the mode, both lists and the thread's flags, and it is
 * released before a callback or job runs, so a callback may itself call Deliver.
 */
#include "platform/Delivery.h"

#include "engine/loop/MainThreadQueue.h"
#include "platform/Settings.h"

#include <array>
#include <utility>

namespace platform {

namespace {
constexpr std::array<std::pair<Delivery, std::string_view>, 5> kNames{{
    {Delivery::Immediate, "immediate"},
    {Delivery::MainQueue, "main_queue"},
    {Delivery::Held, "held"},
    {Delivery::WorkerThread, "worker_thread"},
    {Delivery::ForeignThread, "foreign_thread"},
}};
} // namespace

std::string_view DeliveryName(Delivery delivery) {
    for (const auto& [mode, name] : kNames)
        if (mode == delivery) return name;
    return "main_queue";
}

std::optional<Delivery> ParseDelivery(std::string_view text) {
    for (const auto& [mode, name] : kNames)
        if (name == text) return mode;
    return std::nullopt;
}

Delivery DeliveryFromSettings(const Settings& settings) {
    // A text that names no mode falls back to the main-thread queue.
    return ParseDelivery(settings.Get("sdk.delivery")).value_or(Delivery::MainQueue);
}

Deliverer::~Deliverer() {
    {
        std::lock_guard lock(mutex_);
        // Dropping the token first turns callbacks that have not begun into no-ops. The thread
        // still empties its job list before it ends, and the join happens outside the lock because
        // ThreadLoop needs the mutex to finish.
        alive_.reset();
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void Deliverer::SetMode(Delivery mode) {
    std::lock_guard lock(mutex_);
    mode_ = mode;
}

Delivery Deliverer::Mode() const {
    std::lock_guard lock(mutex_);
    return mode_;
}

void Deliverer::Deliver(std::function<void()> action) {
    std::unique_lock lock(mutex_);
    // Whatever runs after the deliverer is gone does nothing.
    auto callback = [alive = std::weak_ptr<int>(alive_), action = std::move(action)] {
        if (auto keep = alive.lock()) action();
    };
    switch (mode_) {
    case Delivery::Immediate:
        lock.unlock();
        callback();
        return;
    case Delivery::MainQueue:
        lock.unlock();
        engine::MainThreadQueue::Instance().Post(std::move(callback));
        return;
    case Delivery::Held:
        held_.push_back(std::move(callback));
        return;
    case Delivery::WorkerThread:
        StartThreadLocked();
        // The job only posts, so the action itself runs on the main thread. The lambda is mutable
        // because cb is moved out of it.
        threadJobs_.push_back([cb = std::move(callback)]() mutable {
            engine::MainThreadQueue::Instance().Post(std::move(cb));
        });
        break;
    case Delivery::ForeignThread:
        StartThreadLocked();
        threadJobs_.push_back(std::move(callback));
        break;
    }
    lock.unlock();
    wake_.notify_one();
}

void Deliverer::StartThreadLocked() {
    // Called with mutex_ held, so two simultaneous deliveries cannot both find no thread and start
    // one each.
    if (!thread_.joinable()) thread_ = std::thread([this] { ThreadLoop(); });
}

void Deliverer::ThreadLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !threadJobs_.empty(); });
        if (threadJobs_.empty()) return; // stopping with nothing left
        auto job = std::move(threadJobs_.front());
        threadJobs_.pop_front();
        // Set before unlocking, otherwise WaitIdle could see an empty list while the last job is
        // still running.
        threadBusy_ = true;
        lock.unlock();
        job();
        lock.lock();
        threadBusy_ = false;
        if (threadJobs_.empty()) idle_.notify_all();
    }
}

size_t Deliverer::ReleaseHeld() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // The swap empties held_ under the lock; callbacks held from now on wait for the next
        // release.
        batch.swap(held_);
    }
    for (auto& callback : batch) engine::MainThreadQueue::Instance().Post(std::move(callback));
    return batch.size();
}

size_t Deliverer::DropHeld() {
    std::lock_guard lock(mutex_);
    size_t count = held_.size();
    held_.clear();
    return count;
}

size_t Deliverer::HeldCount() const {
    std::lock_guard lock(mutex_);
    return held_.size();
}

// Must not be called from a job on the deliverer's own thread: threadBusy_ stays true until that
// job returns, so the wait would not end. Callbacks posted to the main-thread queue may still be
// waiting there afterwards.
void Deliverer::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return threadJobs_.empty() && !threadBusy_; });
}

} // namespace platform
