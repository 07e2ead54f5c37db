#pragma once
// What the camp benchmarks share: a fresh engine on a temporary data folder
// (removed again with the game's process state), and a grove tree.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "camp/harvest/HarvestableRegenController.h"
#include "core/ScriptableInstance.h"
#include "core/boot/GameLayers.h"
#include "core/boot/ProcessState.h"
#include "core/data/DataLoader.h"
#include "engine/io/Application.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneDocuments.h"
#include "ui/panels/DialogPanelController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/characters/HPController.h"
#include "world/characters/NPCController.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/NPCEnemyController.h"
#include "world/inventory/InventoryController.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerLevelXPController.h"

namespace bench {

/// A fresh engine stepping `frame` seconds, saving under a temporary folder named `name`.
struct BenchWorld {
    std::filesystem::path data;

    BenchWorld(const std::string& name, double frame) {
        engine::Engine::Reset();
        data = std::filesystem::temp_directory_path() / name;
        std::filesystem::create_directories(data);
        engine::Application::SetPersistentDataPath(data.string());
        engine::SceneDocuments::Install();
        engine::Engine::SetFrameDelta(frame);
        game::NameGameLayers();
    }
    ~BenchWorld() {
        engine::Engine::Reset();
        engine::Prefabs::Clear();
        game::ResetGameProcessState();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;
};

/// An inactive object at `at` on `layer` with a body without gravity and a sphere.
inline engine::GameObject* Body(const std::string& name, engine::Vector3 at, int layer, float radius = 0.5f) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(false);
    go->SetLayer(layer);
    go->transform()->SetPosition(at);
    go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    go->AddComponent<engine::SphereCollider>()->SetRadius(radius);
    return go;
}

/// The camp's managers that every fight step asks for (highlights, the circle, the assets).
inline void MakeFightManagers() {
    game::DataLoader::Instance();
    game::InventoryController::Instance();
    game::PlayerLevelXPController::Instance();
    engine::GameObject* managers = engine::GameObject::Create("Managers");
    managers->AddComponent<game::ScriptableInstance>();
    managers->AddComponent<game::CameraHighlightController>();
    managers->AddComponent<game::DialogPanelController>();
    engine::GameObject* circle = engine::GameObject::Create("LandCircle");
    circle->SetActive(false);
    circle->AddComponent<game::CircleLandController>()->Diameter = 200.0f;
    circle->SetActive(true);
}

/// A tree of 6 stacks, ready from the start, with its three looks and a trigger sphere.
inline game::HarvestableRegenController* MakeTree(engine::Vector3 at, int32_t hits, float regen) {
    engine::GameObject* go = engine::GameObject::Create("tree");
    go->SetActive(false);
    go->SetLayer(game::kHarvestableLayer);
    go->transform()->SetPosition(at);
    auto* collider = go->AddComponent<engine::SphereCollider>();
    collider->SetRadius(0.8f);
    collider->SetIsTrigger(true);
    auto* tree = go->AddComponent<game::HarvestableRegenController>();
    tree->Id = "wood";
    tree->HarvestStacks = 6;
    tree->HitsToHarvest = hits;
    tree->RegenTime = regen;
    tree->SetReadyAwake = true;
    tree->Collider = collider;
    for (const char* look : {"Ready", "Depleted", "OutOfCircle"}) {
        engine::GameObject* child = engine::GameObject::Create(look);
        child->transform()->SetParent(go->transform(), false);
    }
    tree->ReadyRender = go->transform()->Find("Ready")->gameObject();
    tree->DepletedRender = go->transform()->Find("Depleted")->gameObject();
    tree->OutOfCircleRender = go->transform()->Find("OutOfCircle")->gameObject();
    go->SetActive(true);
    return tree;
}

/// The baseline of a run: frames of an empty engine.
inline void EmptyFrames(benchmark::State& state, double frame) {
    engine::Engine::Reset();
    engine::Engine::SetFrameDelta(frame);
    for (auto _ : state)
        engine::Engine::Step();
    engine::Engine::Reset();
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
