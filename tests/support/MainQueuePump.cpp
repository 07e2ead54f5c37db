/*
 * Polls on the calling thread: each round drains the queue, asks done(), then checks the clock, so
 * even a zero limit gets one full try.
 */
#include "tests/support/MainQueuePump.h"

#include "engine/loop/MainThreadQueue.h"

#include <thread>

namespace support {

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        engine::MainThreadQueue::Instance().Drain();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace support
