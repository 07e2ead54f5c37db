// Produce: the rest, the flight to the harvester, and the collection distances.
#include "camp/harvest/HarvestableProduceController.h"

#include "camp/harvest/HarvesterController.h"
#include "tests/camp/CampFixture.h"

namespace game::testing {
namespace {

class ProduceTest : public CampTest {
protected:
    // The type parameter lets the pile variant go through the same set-up as plain produce.
    template <class T = HarvestableProduceController>
    T* MakeProduce(engine::Vector3 at, HarvesterController* harvester) {
        engine::GameObject* go = engine::GameObject::Create("produce");
        go->AddComponent<engine::Rigidbody>();
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
        T* p = go->AddComponent<T>();
        p->Spawn("wood", at, harvester, false);
        return p;
    }
};

TEST_F(ProduceTest, ItRestsForItsDelayThenFliesFasterAndFaster) {
    auto* h = MakeHarvester({0, 0, 0}, 1, 1);
    h->DisableAutoHarvest = true;
    auto* p = MakeProduce({100, 0, 0}, h);
    EXPECT_FALSE(p->rg->useGravity());  // spawned without animation: no physics
    // The two steps bracket the delay: at 2.18 s the produce still rests, at 2.22 s it flies.
    StepSeconds(2.18);
    EXPECT_EQ(p->transform()->position(), engine::Vector3(100, 0, 0));
    EXPECT_FLOAT_EQ(p->acceleration, 10.0f);
    StepSeconds(0.04);  // the delay runs out: the flight starts at 10 units/s
    // The flight may start partway through the 0.04 s; a tolerance of 1.01 admits about 0.02 s of
    // speeding up at 50 units/s per second.
    EXPECT_NEAR(p->acceleration, 10.0f, 1.01f);
    const float start = p->acceleration;
    StepSeconds(1.0);
    EXPECT_NEAR(p->acceleration - start, 50.0f, 0.5f);  // 50 units/s faster each second
    EXPECT_LT(p->transform()->position().x, 100.0f);
}

TEST_F(ProduceTest, ItIsCountedOnceWithinReachOfTheCollectPoint) {
    auto* h = MakeHarvester({0, 0, 0}, 1, 1);
    h->DisableAutoHarvest = true;
    auto* p = MakeProduce({3, 0, 0}, h);
    // The reference turns false once the object is destroyed, whereas p would dangle.
    engine::Ref<engine::GameObject> object(p->gameObject());
    // Enough for the rest of about 2.2 s and the flight: 10t + 25t² covers the 3 units in 0.2 s.
    StepSeconds(4.0);
    EXPECT_FALSE(object);
    EXPECT_EQ(h->GetWallet().at("wood"), 1);
}

TEST_F(ProduceTest, ADelayOfWholeFramesStillEndsInAFlight) {
    // 0.25 is exact in binary, so four frames add up to exactly 1 with no rounding to hide the
    // case where elapsed time equals the delay.
    engine::Engine::SetFrameDelta(0.25);  // 1 s of delay is exactly four frames
    auto* h = MakeHarvester({0, 0, 0}, 1, 1);
    h->DisableAutoHarvest = true;
    auto* p = MakeProduce({3, 0, 0}, h);
    p->CollectionDelay = 1.0f;
    engine::Ref<engine::GameObject> object(p->gameObject());
    StepSeconds(4.0);
    EXPECT_FALSE(object);
    ASSERT_TRUE(h->GetWallet().contains("wood"));
    EXPECT_EQ(h->GetWallet().at("wood"), 1);
}

TEST_F(ProduceTest, ProduceWhoseHarvesterIsGoneDestroysItself) {
    auto* h = MakeHarvester({0, 0, 0}, 1, 1);
    auto* p = MakeProduce({3, 0, 0}, h);
    engine::Ref<engine::GameObject> object(p->gameObject());
    engine::Destroy(h->gameObject());
    StepSeconds(2.5);
    EXPECT_FALSE(object);
}

TEST_F(ProduceTest, APileProduceStopsFurtherOffTheTallerThePile) {
    auto* h = MakeHarvester({0, 0, 0}, 1, 1);
    auto* p = MakeProduce<HarvestablePileProduceController>({3, 0, 0}, h);
    const struct {
        int items;
        float threshold;
    } cases[] = {{0, 0.5f}, {20, 1.5f}, {400, 10.0f}};
    // The pile is only topped up, never lowered, so the cases must stay in ascending order of
    // items. The first 20 items add 1.0; at that rate 400 would give 20.5, so the expected 10.0
    // shows that the growth does not go on unchecked.
    for (const auto& c : cases) {
        while (h->GetStackedObjectCount() < c.items) h->Stack3D(*engine::GameObject::Create("item"));
        EXPECT_FLOAT_EQ(p->MinCollectionDistance(), c.threshold) << c.items << " items";
    }
    // The vector leads from (3, 0, 0) to a point 0.4 below the harvester's origin, even with 400
    // items stacked.
    EXPECT_EQ(p->GetMoveDistance(), engine::Vector3(-3, -0.4f, 0));
}

} // namespace
} // namespace game::testing
