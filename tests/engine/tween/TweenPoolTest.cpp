/*
 * Tests how the manager stores tweens: capacity is a reservation, not a limit, and the records of
 * ended tweens are used again. One test creates tweens in bulk and watches the capacity, the other
 * creates one inside a callback while the step is running.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/tween/TweenFixture.h"

namespace engine::testing {
namespace {

using TweenPool = TweenTest;

TEST_F(TweenPool, NeverFailsAboveItsCapacityAndReusesRecords) {
    Tweens::SetCapacity(10000);
    EXPECT_EQ(TweenManager::Instance().Capacity(), 10000u);
    // Sized once and never grown, because each tween keeps a reference to its element.
    std::vector<float> values(12000, 0.0f);
    std::vector<Tween> handles;
    for (float& v : values) handles.push_back(Linear(v, 1.0f, 0.5f));
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 12000u);
    EXPECT_GE(TweenManager::Instance().Capacity(), 12000u);
    for (const Tween& t : handles) ASSERT_TRUE(t.IsActive());
    Frames(5);
    for (float v : values) ASSERT_EQ(v, 1.0f);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);

    const size_t capacity = TweenManager::Instance().Capacity();
    for (int round = 0; round < 3; ++round) {
        for (float& v : values) Linear(v, 0.0f, 0.1f);
        Frame();
    }
    // Each round ends all its 12000 tweens within one frame, so the next round fits into the freed
    // records without growth.
    EXPECT_EQ(TweenManager::Instance().Capacity(), capacity);
    // The first handles must stay dead even though later rounds have used records again.
    for (const Tween& t : handles) ASSERT_FALSE(t.IsActive());
}

TEST_F(TweenPool, KilledRecordsAreReusedOnlyAfterTheStepThatFreedThem) {
    Tweens::SetCapacity(1);
    float a = 0.0f, b = 0.0f;
    Tween first = Linear(a, 1.0f, 1.0f);
    Tween second;
    first.OnUpdate([&] {
        first.Kill();
        second = Linear(b, 1.0f, 1.0f); // must not take the record still running this callback
    });
    Frame();
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    EXPECT_NE(second.id().index, first.id().index);
    Frames(10);
    EXPECT_EQ(b, 1.0f);
}

} // namespace
} // namespace engine::testing
