#pragma once
// The squad tests' camp: the shipped content (the "squad_member" template, the
// dinosaur sheet), a rider with a bite at the origin facing +z, and adult
// dinosaurs owned on demand.
#include <string>

#include "camp/dinos/DinoInventoryController.h"
#include "modes/squad/PlayerSquadController.h"
#include "modes/squad/SquadMemberAIController.h"
#include "modes/squad/SquadMemberBotStatController.h"
#include "tests/camp/CampFixture.h"
#include "world/characters/HPController.h"
#include "world/combat/PlayerAttackControllers.h"
#include "world/player/PlayerMountSwapper.h"

namespace game::testing {

inline void ExpectAt(const engine::Vector3& actual, const engine::Vector3& expected,
                     float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class SquadTest : public CampTest {
protected:
    SquadTest() {
        const std::string id(PlayerSquadController::kMemberTemplate);
        PrefabConfig::cache()[id] = {id};
    }

    /// The rider: the camp player with health on the player's side and a bite.
    PlayerController* MakeRider(engine::Vector3 at = {}) {
        HarvesterController* harvester = MakePlayer(at);
        engine::GameObject* go = harvester->gameObject();
        go->GetComponent<NPCController>()->MovementSpeed = 6.0f;
        auto* health = go->AddComponent<HPController>();
        health->HP = 100;
        health->SetTeamTag("player");
        health->ForceInit();
        melee_ = go->AddComponent<PlayerMeleeAttackController>();
        melee_->MeleeAttackRadius = 0.0f; // bites only when a test raises its attack
        return go->GetComponent<PlayerController>();
    }

    /// An owned dinosaur at its last stage.
    static void OwnAdult(const std::string& id) {
        DinoInventoryController& dinos = DinoInventoryController::Instance();
        dinos.Add(id, 0);
        DinoDataInstance* dino = nullptr;
        ASSERT_TRUE(dinos.TryGet(id, dino));
        const DinoData* data = dino->Data();
        ASSERT_NE(data, nullptr);
        dino->stage = static_cast<int32_t>(data->stages.size()) - 1;
        dino->RefreshCaches();
    }

    static PlayerSquadController& Squad() { return PlayerSquadController::Instance(); }
    static SquadMemberAIController* Member(size_t slot) {
        const auto& members = Squad().GetSpawnedSquadMembers();
        return slot < members.size() ? members[slot].Get() : nullptr;
    }

    /// A bare enemy with health (no brain), on the enemy side.
    static HPController* MakeEnemy(const std::string& name, engine::Vector3 at, int32_t hp = 1000) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(kEnemyLayer);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        auto* health = go->AddComponent<HPController>();
        health->SetTeamTag("enemy");
        health->OverrideHP(hp, true, true);
        return health;
    }

    PlayerMeleeAttackController* melee_ = nullptr;
};

} // namespace game::testing
