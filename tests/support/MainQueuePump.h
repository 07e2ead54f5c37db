#pragma once
// Drains the main-thread queue until a condition holds, for tests whose answers
// come from other threads.
#include <chrono>
#include <functional>

namespace support {

/// Drains the queue repeatedly until done() is true or the time is up; returns done().
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));

} // namespace support

#include "engine/loop/MainThreadQueue.h"

#include <gtest/gtest.h>

namespace support {

/// A fixture that starts and ends each test with an empty main-thread queue.
class MainQueueTest : public ::testing::Test {
protected:
    void SetUp() override { queue().Clear(); }
    void TearDown() override { queue().Clear(); }
    static engine::MainThreadQueue& queue() { return engine::MainThreadQueue::Instance(); }
};

} // namespace support
