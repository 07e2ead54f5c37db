#pragma once
// Small fighters built in code for the combat tests: bodies without gravity on
// the enemy layer, health with a team, and the player's attack components.
#include "engine/object/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "tests/world/WorldFixture.h"
#include "world/combat/PlayerAttackControllers.h"
#include "world/enemies/NPCEnemyController.h"

namespace game::testing {

class CombatTest : public WorldTest {
protected:
    static int EnemyLayer() { return engine::LayerMask::NameToLayer("Enemy"); }

    /// A body with a sphere and health on the enemy layer (or another one).
    static HPController* MakeFighter(const std::string& name, engine::Vector3 at, int32_t hp,
                                     const std::string& tag = "enemy", int layer = -2) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(layer == -2 ? EnemyLayer() : layer);
        go->transform()->SetPosition(at);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        go->AddComponent<engine::SphereCollider>();
        auto* health = go->AddComponent<HPController>();
        health->HP = hp;
        health->TeamTag = tag;
        health->currentHP = health->currentMaxHP = hp;
        health->SetTeamTag(tag);
        return health;
    }

    /// An enemy with locomotion, health and the brain, built inactive and switched on.
    static NPCEnemyController* MakeEnemy(const std::string& name, engine::Vector3 at, int32_t hp, int32_t damage,
                                         const std::string& tag = "enemy") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        go->SetLayer(EnemyLayer());
        go->transform()->SetPosition(at);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        go->AddComponent<engine::SphereCollider>();
        auto* npc = go->AddComponent<NPCController>();
        npc->MovementSpeed = 4.0f;
        npc->Acceleration = 10.0f;
        npc->Grip = 20.0f;
        auto* health = go->AddComponent<HPController>();
        health->HP = hp;
        health->TeamTag = tag;
        // As the shipped enemies: a trigger of the bite's reach, so contact comes before the bodies touch.
        engine::GameObject* reach = engine::GameObject::Create("Reach");
        reach->transform()->SetParent(go->transform(), false);
        auto* sphere = reach->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(1.2f);
        sphere->SetIsTrigger(true);
        auto* enemy = go->AddComponent<NPCEnemyController>();
        enemy->Damage = damage;
        enemy->AttackDelay = 1.0f;
        enemy->CheckEnvironmentCollision = false;
        go->SetActive(true);
        return enemy;
    }

    /// The player's character with a melee bite.
    static PlayerMeleeAttackController* MakeBiter(engine::Vector3 at = {}, int32_t damage = 10, float radius = 3.0f) {
        HPController* health = MakeFighter("Rider", at, 100, "player", 0);
        auto* melee = health->gameObject()->AddComponent<PlayerMeleeAttackController>();
        melee->MeleeAttackDamage = damage;
        melee->MeleeAttackRadius = radius;
        melee->MeleeAttackSpeed = 1.0f;
        return melee;
    }
};

} // namespace game::testing
