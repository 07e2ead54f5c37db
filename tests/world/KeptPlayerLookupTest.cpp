// The trigger zones' kept player look-up gives what a fresh GetComponent gives, after each
// change of the objects it has kept answers for.
#include <functional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Lifetime.h"
#include "engine/physics/SphereCollider.h"
#include "tests/world/WorldFixture.h"
#include "world/player/KeptPlayerLookup.h"
#include "world/player/PlayerController.h"

namespace game {
namespace {

// Five bodies, one more than the look-up keeps; the first is the player.
struct Bodies {
    std::vector<engine::Collider*> colliders;
};

struct LookupCase {
    const char* name;
    /// Changes the bodies after each has been asked about; returns the collider asked next.
    std::function<engine::Collider*(Bodies&)> change;
};

class KeptPlayerLookupTest : public testing::WorldTest, public ::testing::WithParamInterface<LookupCase> {};

engine::Collider* MakeBody(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<engine::SphereCollider>();
}

TEST_P(KeptPlayerLookupTest, GivesWhatAFreshLookUpGives) {
    Bodies bodies;
    for (int i = 0; i < 5; ++i) bodies.colliders.push_back(MakeBody("body " + std::to_string(i)));
    bodies.colliders[0]->gameObject()->AddComponent<PlayerController>();
    KeptPlayerLookup lookup;
    // The last body first, then the other four twice: those four are kept, the last is not.
    ASSERT_EQ(lookup.Of(*bodies.colliders[4]), nullptr);
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < 4; ++i)
            ASSERT_EQ(lookup.Of(*bodies.colliders[i]), bodies.colliders[i]->GetComponent<PlayerController>());
    engine::Collider* asked = GetParam().change(bodies);
    EXPECT_EQ(lookup.Of(*asked), asked->GetComponent<PlayerController>());
    for (engine::Collider* c : bodies.colliders) {
        if (!engine::Object::IsValid(c)) continue;
        EXPECT_EQ(lookup.Of(*c), c->GetComponent<PlayerController>()) << c->gameObject()->name();
    }
}

const LookupCase kCases[] = {
    {"APlayerAddedToAKeptBody",
     [](Bodies& b) {
         b.colliders[2]->gameObject()->AddComponent<PlayerController>();
         return b.colliders[2];
     }},
    {"TheKeptPlayerDestroyed",
     [](Bodies& b) {
         engine::Destroy(b.colliders[0]->GetComponent<PlayerController>());
         return b.colliders[0];
     }},
    {"ThePlayerDestroyedAndAnotherAdded",
     [](Bodies& b) {
         engine::GameObject* go = b.colliders[0]->gameObject();
         engine::Destroy(go->GetComponent<PlayerController>());
         go->AddComponent<PlayerController>();
         return b.colliders[0];
     }},
    {"AKeptBodyDestroyedAndANewPlayerMade",
     [](Bodies& b) {
         engine::Destroy(b.colliders[3]->gameObject());
         engine::Engine::StepFrames(1);  // torn down: the new object may take its place
         engine::Collider* made = MakeBody("made");
         made->gameObject()->AddComponent<PlayerController>();
         b.colliders[3] = made;
         return made;
     }},
    {"ABodyMovedBelowThePlayer",
     [](Bodies& b) {
         // The move stamps the body and the player's object above it with the same value.
         b.colliders[2]->transform()->SetParent(b.colliders[0]->transform());
         return b.colliders[2];
     }},
    {"APlayerAddedToABodyNoLongerKept",
     [](Bodies& b) {
         b.colliders[4]->gameObject()->AddComponent<PlayerController>();
         return b.colliders[4];
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, KeptPlayerLookupTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game
