#pragma once
// How a stand-in hands an SDK callback to the game. A real SDK answers later,
// often from a thread of its own; the callbacks and events it answers through
// (MainThread.h, Listeners.h) bring those answers to the main thread through
// engine::MainThreadQueue. Tests pick the timing and the thread they want to
// exercise.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

enum class Delivery {
    /// Inside the call that caused it (simplest for unit tests).
    Immediate,
    /// Posted to the main-thread queue: runs at the next Drain.
    MainQueue,
    /// Kept back until the test calls Deliverer::ReleaseHeld, then posted to the main-thread queue.
    Held,
    /// Posted to the main-thread queue from the deliverer's own std::thread, as a real SDK thread would.
    WorkerThread,
    /// Run directly on the deliverer's own std::thread: an SDK that calls back off the main thread
    /// (the callbacks and events themselves then move to the main thread).
    ForeignThread,
};

/// "immediate", "main_queue", "held", "worker_thread", "foreign_thread".
std::string_view DeliveryName(Delivery delivery);
std::optional<Delivery> ParseDelivery(std::string_view text);

class Settings;
/// The delivery the "sdk.delivery" setting names.
Delivery DeliveryFromSettings(const Settings& settings);

/// Delivers callbacks with one Delivery mode, always in the order they were handed
/// over: the two thread modes share one thread of the deliverer, started on first
/// use and joined when the deliverer is destroyed. A stand-in declares its
/// deliverer last, so the thread stops before the rest of the stand-in goes, and
/// callbacks still waiting in the main-thread queue then do nothing: a test may
/// drop a stand-in with answers pending.
class Deliverer {
public:
    explicit Deliverer(Delivery mode = Delivery::MainQueue) : mode_(mode) {}
    ~Deliverer();
    Deliverer(const Deliverer&) = delete;
    Deliverer& operator=(const Deliverer&) = delete;

    void SetMode(Delivery mode);
    Delivery Mode() const;

    /// Hands the callback over according to the mode.
    void Deliver(std::function<void()> callback);
    /// Posts every held callback to the main-thread queue, oldest first; returns how many.
    size_t ReleaseHeld();
    /// Drops the held callbacks without running them; returns how many.
    size_t DropHeld();
    size_t HeldCount() const;
    /// Waits until the thread has handed over everything given to it so far,
    /// including what those callbacks delivered in turn.
    void WaitIdle();

private:
    void StartThreadLocked();
    void ThreadLoop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    Delivery mode_;
    std::vector<std::function<void()>> held_;
    std::deque<std::function<void()>> threadJobs_;
    bool threadBusy_ = false;
    bool stopping_ = false;
    std::thread thread_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace platform
