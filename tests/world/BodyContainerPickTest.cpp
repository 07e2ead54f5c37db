/*
 * Checks that a character is dressed on activation with one body, hair and head, each placed at
 * its container, and that nakedness swaps the body's material. Dress builds the character while it
 * is inactive, so its containers are known by the time the parts are picked.
 */
#include <set>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Prefabs.h"
#include "engine/util/Random.h"
#include "tests/world/WorldFixture.h"
#include "world/input/BodyContainerPick.h"

namespace game::testing {
namespace {

class BodyPickTest : public WorldTest {
protected:
    void TearDown() override {
        // Clears the prefab registry before the base fixture tears down its world.
        engine::Prefabs::Clear();
        WorldTest::TearDown();
    }
    /// A character with its three part containers, dressed at creation.
    static BodyContainerPick* Dress() {
        engine::GameObject* go = engine::GameObject::Create("Worker");
        go->SetActive(false);
        go->transform()->SetPosition({3, 0, 7});
        auto* pick = go->AddComponent<BodyContainerPick>();
        // Pairs each container's name with the address of the field it belongs to, so one loop can
        // create the container and fill the field.
        for (auto [name, slot] : {std::pair{"Body", &pick->BodyContainer}, std::pair{"Hair", &pick->HairContainer},
                                  std::pair{"Head", &pick->HeadContainer}}) {
            engine::GameObject* container = engine::GameObject::Create(name);
            container->transform()->SetParent(go->transform(), false);
            container->transform()->SetLocalPosition({0, 1, 0});
            *slot = container->transform();
        }
        go->SetActive(true);
        return pick;
    }
    // Searches inactive children too, and returns the shared material, so comparing two results
    // compares the objects themselves and not their looks.
    static std::shared_ptr<engine::Material> MaterialOf(const engine::Ref<engine::GameObject>& part) {
        return part->GetComponentInChildren<engine::Renderer>(true)->sharedMaterial();
    }
};

TEST_F(BodyPickTest, EachCharacterWearsOneShippedBodyHairAndHeadAtItsContainers) {
    // A fixed seed makes the twenty picks the same on every run, so the variety check cannot fail
    // by chance.
    engine::Random::InitState(7);
    std::set<std::string> bodies;
    for (int i = 0; i < 20; ++i) {
        BodyContainerPick* pick = Dress();
        ASSERT_TRUE(pick->BodyInstance);
        ASSERT_TRUE(pick->HairInstance);
        ASSERT_TRUE(pick->HeadInstance);
        EXPECT_EQ(pick->BodyInstance->transform()->parent(), pick->BodyContainer.Get());
        EXPECT_EQ(pick->HeadInstance->transform()->parent(), pick->HeadContainer.Get());
        // The character at {3, 0, 7} plus the container's {0, 1, 0}: the part adds no offset of
        // its own.
        ExpectNear(pick->HairInstance->transform()->position(), {3, 1, 7});
        bodies.insert(pick->BodyInstance->name());
    }
    EXPECT_GT(bodies.size(), 1u) << "the body is picked at random";
}

TEST_F(BodyPickTest, ANakedBodyTakesTheFaceMaterial) {
    BodyContainerPick* pick = Dress();
    ASSERT_TRUE(pick->bodyMaterial);
    ASSERT_TRUE(pick->faceMaterial);
    pick->SetNaked(true);
    EXPECT_EQ(MaterialOf(pick->BodyInstance), pick->faceMaterial);
    // Going back must restore the body material, so SetNaked may not overwrite the stored one.
    pick->SetNaked(false);
    EXPECT_EQ(MaterialOf(pick->BodyInstance), pick->bodyMaterial);
}

} // namespace
} // namespace game::testing
