/*
 * Checks how a random id is put together from two draws, how a free id is picked, and when an id
 * may be set by hand. The random source, the set of used ids and the playing flag are shared by
 * the whole process, so TearDown restores all three.
 */
#include <gtest/gtest.h>

#include <deque>

#include "FoundationFixture.h"
#include "core/ids/UniqueID.h"
#include "engine/object/GameObject.h"
#include "engine/util/Debug.h"

namespace game {
namespace {

class UniqueIDTest : public testing::FoundationTest {
protected:
    void TearDown() override {
        UniqueID::SetRandomSource(nullptr);
        UniqueID::usedIDs().clear();
        engine::Application::SetPlaying(true);
        FoundationTest::TearDown();
    }
    /// Draws answered from a script, in order.
    void Script(std::deque<std::uint32_t> draws) {
        auto shared = std::make_shared<std::deque<std::uint32_t>>(std::move(draws));
        UniqueID::SetRandomSource([shared](std::uint32_t bound) {
            // Reduces the scripted value to the range asked for. The script must hold at least as
            // many values as are drawn, since front() needs a non-empty queue.
            std::uint32_t v = shared->front() % bound;
            shared->pop_front();
            return v;
        });
    }
};

TEST_F(UniqueIDTest, RandomUIntPutsTheHighDrawAboveTheLowTwoBits) {
    Script({(1u << 30) - 1, 3, 0, 0, 5, 2});
    EXPECT_EQ(UniqueID::RandomUInt(), 0xFFFFFFFFu);
    EXPECT_EQ(UniqueID::RandomUInt(), 0u);
    EXPECT_EQ(UniqueID::RandomUInt(), (5u << 2) | 2u);
}

TEST_F(UniqueIDTest, GetFreeIDSkipsZeroAndUsedIds) {
    UniqueID::usedIDs().insert(4);
    Script({0, 0, 1, 0, 2, 1});  // 0, then the used 4, then 9
    EXPECT_EQ(UniqueID::GetFreeID(), 9u);
    // Picking an id does not reserve it; the set is left unchanged.
    EXPECT_FALSE(UniqueID::usedIDs().contains(9));
}

TEST_F(UniqueIDTest, SetSpecificIDOnlyWhilePlaying) {
    auto* id = engine::GameObject::Create("Order")->AddComponent<UniqueID>();
    id->_id = 17;
    engine::Application::SetPlaying(false);
    engine::LogCapture log;
    id->SetSpecificID(99);
    EXPECT_EQ(id->ID(), 17u);
    EXPECT_TRUE(log.Contains("Only use in play mode!", engine::LogLevel::Warning));

    engine::Application::SetPlaying(true);
    id->SetSpecificID(99);
    EXPECT_EQ(id->ID(), 99u);
}

} // namespace
} // namespace game
