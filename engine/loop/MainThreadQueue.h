#pragma once
// Work posted from any thread, run on the main thread when the frame drains the
// queue (at the start of Engine::Step). SDK callbacks and HTTP completions
// reach the game this way, so game code never runs off the main thread.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    static MainThreadQueue& Instance();

    /// Thread-safe. The action runs at the next Drain, in posting order.
    void Post(std::function<void()> action);
    /// Runs everything posted before the call; actions posted while draining wait
    /// for the next drain. Returns how many ran. Main thread only.
    size_t Drain();
    size_t Pending() const;
    /// Drops everything pending (between tests).
    void Clear();

    /// Whether the caller runs on the main thread: the thread that started the
    /// process, which runs the frames. Safe from any thread.
    static bool IsMainThread();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

} // namespace engine
