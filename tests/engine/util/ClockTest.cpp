/*
 * Checks the static Clock in both modes: simulated, which moves only when told to, and real, which
 * follows the host. Its state outlives a test, so the fixture resets it before and after each one.
 * Tests then set a mode, time or offset and read the result back as UTC, local or Unix time.
 */
#include "engine/util/Clock.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::Reset(); }
    void TearDown() override { Clock::Reset(); }
};

TEST_F(ClockTest, DefaultIsSimulatedAtAFixedStart) {
    EXPECT_TRUE(Clock::IsSimulated());
    EXPECT_EQ(Clock::UtcNow(), DateTime(2026, 1, 1, 9, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(Clock::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(Clock::Now().Kind(), DateTimeKind::Local);
    // Equality ignores the kind: a local value matches one built with no kind, so kinds are
    // checked separately.
    EXPECT_EQ(Clock::Now(), DateTime(2026, 1, 1, 9));
    EXPECT_EQ(Clock::UnixSeconds(), 1767258000);
}

TEST_F(ClockTest, AdvanceAndJumpMoveOnlyTheSimulatedClock) {
    Clock::UseSimulated(DateTime(2026, 5, 1, 23, 0, 0, DateTimeKind::Utc), 90);
    EXPECT_EQ(Clock::Now(), DateTime(2026, 5, 2, 0, 30));
    // One step is 166666.67 ticks of 100 ns. Dropping the fraction each time would total 9999960
    // ticks after 60 steps and leave the second at 0.
    for (int i = 0; i < 60; ++i) Clock::Advance(1.0 / 60.0);
    EXPECT_EQ(Clock::UtcNow().Second(), 1);
    EXPECT_EQ(Clock::UtcNow().Millisecond(), 0);
    Clock::Advance(-5); // never backwards
    EXPECT_EQ(Clock::UtcNow().Second(), 1);

    Clock::Set(Clock::UtcNow().AddDays(1));
    EXPECT_EQ(Clock::UtcNow().Day(), 2);
    // A local value is converted with the current offset.
    Clock::Set(DateTime(2026, 6, 1, 12, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(Clock::UtcNow(), DateTime(2026, 6, 1, 10, 30, 0, DateTimeKind::Utc));

    Clock::SetLocalOffsetMinutes(-60);
    EXPECT_EQ(Clock::Now(), DateTime(2026, 6, 1, 9, 30));
    EXPECT_EQ(Clock::LocalOffsetMinutes(), -60);
}

TEST_F(ClockTest, RealModeFollowsTheHost) {
    Clock::UseReal();
    EXPECT_FALSE(Clock::IsSimulated());
    const DateTime before = Clock::UtcNow();
    EXPECT_GT(before.Year(), 2020);
    // Had this day been added, the difference below would exceed its 3600-second bound.
    Clock::Advance(86400); // ignored
    EXPECT_LT((Clock::UtcNow() - before).TotalSeconds(), 3600);
    const double t0 = Clock::RealtimeSinceStartup();
    EXPECT_GE(Clock::RealtimeSinceStartup(), t0);
    Clock::Set(DateTime(2030, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_TRUE(Clock::IsSimulated());
    EXPECT_EQ(Clock::UtcNow().Year(), 2030);
}

} // namespace
} // namespace engine
