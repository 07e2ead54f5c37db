/*
 * Checks the opposite, the quarter turn and the angles of the four directions, where the turn runs
 * Up, Right, Down, Left and back to Up.
 */
#include <gtest/gtest.h>

#include "core/util/Utils.h"

namespace game {
namespace {

using D = Utils::Direction;

TEST(UtilsDirectionTest, OppositeRotationAndAngles) {
    struct Case {
        D d, opposite, rotated;
        float yaw;
    };
    // Left is expected as -90; the equal angle 270 would fail the exact comparison.
    const Case cases[] = {
        {D::Up, D::Down, D::Right, 0},
        {D::Right, D::Left, D::Down, 90},
        {D::Down, D::Up, D::Left, 180},
        {D::Left, D::Right, D::Up, -90},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::GetOppositeDirection(c.d), c.opposite);
        EXPECT_EQ(Utils::RotateDirection(c.d), c.rotated);
        const auto angles = Utils::GetRotationForDirection(c.d);
        EXPECT_EQ(angles.x, 0);
        EXPECT_EQ(angles.y, c.yaw);
        EXPECT_EQ(angles.z, 0);
    }
}

} // namespace
} // namespace game
