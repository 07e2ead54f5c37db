// SetLocalRotation keeps a rotation as it is when it is already its own normalisation; what it
// keeps must be the bits the full normalisation gives, on either side of the squared length 1.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace {

using namespace engine;

bool SameBits(const Quaternion& a, const Quaternion& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class TransformLocalRotationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        t = GameObject::Create("turned")->transform();
    }
    void TearDown() override { Engine::Reset(); }

    // Set twice from another rotation in between, so that each set is a change.
    void ExpectNormalisedBits(const Quaternion& q) {
        t->SetLocalRotation({0.6f, 0.0f, 0.0f, 0.8f});
        t->SetLocalRotation(q);
        const Quaternion expected = q.normalized();
        EXPECT_TRUE(SameBits(t->localRotation(), expected))
            << q.x << " " << q.y << " " << q.z << " " << q.w << " squared length "
            << std::bit_cast<uint32_t>(Quaternion::Dot(q, q));
    }

    Transform* t = nullptr;
};

TEST_F(TransformLocalRotationTest, AKeptRotationHasTheBitsOfItsNormalisation) {
    const struct {
        const char* name;
        Quaternion q;
    } cases[] = {
        {"identity", Quaternion::identity()},
        {"signed zeros", {-0.0f, 0.0f, -0.0f, 1.0f}},
        {"squared length just past 1", {0.0f, 0.0f, 0x1.6a09e6p-12f, 1.0f}},
        {"squared length two floats past 1", {0.0f, 0.0f, 0x1.000002p0f, 0.0f}},
        {"squared length just below 1", {0.0f, 0.0f, 0.0f, 0x1.fffffep-1f}},
        {"negative unit lane", {0.0f, -1.0f, 0.0f, 0.0f}},
        {"long", {0.0f, 0.0f, 3.0f, 4.0f}},
        {"too short for a direction", {0.0f, 0.0f, 1e-7f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNormalisedBits(c.q);
    }
}

TEST_F(TransformLocalRotationTest, TurnsFromASineAndCosineKeepTheBitsOfTheirNormalisation) {
    // The arrows' rolls: (+0, +0, sin, cos) of half an angle. The sweep must meet squared
    // lengths of 1, of the float after it and of others, or it proves nothing of either path.
    int one = 0, after = 0, other = 0;
    for (int i = -3600; i <= 3600; ++i) {
        const float half = static_cast<float>(i) * 0.1f * Mathf::Deg2Rad * 0.5f;
        const Quaternion q{0.0f, 0.0f, std::sin(half), std::cos(half)};
        const uint32_t square = std::bit_cast<uint32_t>(Quaternion::Dot(q, q));
        (square == 0x3f800000u ? one : square == 0x3f800001u ? after : other) += 1;
        ExpectNormalisedBits(q);
    }
    EXPECT_GT(one, 0);
    EXPECT_GT(after, 0);
    EXPECT_GT(other, 0);
}

} // namespace
