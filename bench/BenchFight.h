#pragma once
// What the fight benchmarks share: bodies without gravity and a herd of
// enemies built as the shipped ones (health, locomotion, a reach trigger).
#include <string>

#include "core/boot/GameLayers.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "world/characters/HPController.h"
#include "world/characters/NPCController.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/NPCEnemyController.h"

namespace bench {

/// An inactive body with a sphere on `layer`.
inline engine::GameObject* Body(const std::string& name, engine::Vector3 at, int layer) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(false);
    go->SetLayer(layer);
    go->transform()->SetPosition(at);
    go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    go->AddComponent<engine::SphereCollider>();
    return go;
}

/// An awake herd of `members` tireless enemies in rows of three around `centre`.
inline game::EnemyGroupController* MakeHerd(const std::string& name, engine::Vector3 centre, int members) {
    engine::GameObject* herdObject = engine::GameObject::Create(name);
    herdObject->SetActive(false);
    herdObject->transform()->SetPosition(centre);
    auto* herd = herdObject->AddComponent<game::EnemyGroupController>();
    herd->ActivationDistance = 200.0f;
    herd->AnimateEnemySpawn = false;
    herd->AggroDistance = 100.0f;
    for (int m = 0; m < members; ++m) {
        engine::GameObject* go =
            Body("m", centre + engine::Vector3(static_cast<float>(m % 3) - 1.0f, 0, static_cast<float>(m / 3)),
                 game::kEnemyLayer);
        auto* npc = go->AddComponent<game::NPCController>();
        npc->MovementSpeed = 4.0f;
        npc->Acceleration = 10.0f;
        npc->Grip = 20.0f;
        auto* hp = go->AddComponent<game::HPController>();
        hp->HP = 1000000000;
        hp->TeamTag = "enemy";
        // The shipped enemies' reach: contact comes before the bodies touch.
        engine::GameObject* reach = engine::GameObject::Create("Reach");
        reach->transform()->SetParent(go->transform(), false);
        auto* sphere = reach->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(1.5f);
        sphere->SetIsTrigger(true);
        auto* enemy = go->AddComponent<game::NPCEnemyController>();
        enemy->Damage = 1;
        enemy->AttackRange = 0.0f;
        go->transform()->SetParent(herdObject->transform(), true);
        go->SetActive(true);
        herd->NPCEnemyControllers.emplace_back(enemy);
    }
    herdObject->SetActive(true);
    return herd;
}

} // namespace bench
