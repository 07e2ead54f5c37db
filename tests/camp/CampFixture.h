#pragma once
// A fresh camp for every test: the game harness (engine, clocks, save store,
// stand-ins, shipped content, the game's process state made anew), frames of
// one physics step, and small builders for harvestables,
// harvesters and buildings whose fields are set before they wake.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "camp/buildings/BuildingController.h"
#include "camp/harvest/HarvestableController.h"
#include "camp/harvest/HarvesterController.h"
#include "camp/orders/OrderBox.h"
#include "camp/tasks/TaskController.h"
#include "core/config/ConfigAssets.h"
#include "core/config/GameConfig.h"
#include "core/boot/GameLayers.h"
#include "core/boot/ProcessState.h"
#include "core/data/DataLoader.h"
#include "core/ids/UniqueID.h"
#include "economy/offers/BattlePassController.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifetime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/GameHarness.h"
#include "world/characters/NPCController.h"
#include "world/inventory/InventoryController.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game::testing {

class CampTest : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;

    CampTest() {
        engine::Engine::SetFrameDelta(kStep);
        for (const char* item : {"wood", "stone", "fiber", "clay", "amber"}) {
            PrefabConfig::cache()[std::string(item) + "_produce"] = {std::string(item) + "_produce"};
        }
        config_ = std::make_shared<GameConfig>(GameConfig::Current());
        GameConfig::SetCurrent(config_);
    }

    /// A new run of the game's process state (the harness's restart does this too).
    static void ForgetManagers() { ResetGameProcessState(); }

    /// The tuning values in use; change them before building objects.
    GameConfig& config() { return *config_; }
    static DataLoader& data() { return DataLoader::Instance(); }
    static InventoryController& inventory() { return InventoryController::Instance(); }
    static void SetPlayerLevel(int32_t level) { PlayerLevelXPController::Instance().Override(level, 0); }
    void Step(int frames = 1) { game_.StepFrames(frames); }
    void StepSeconds(double seconds) { game_.StepSeconds(seconds); }

    /// Adds a building kind with one row per (order, upgradeTime) pair.
    static void AddBuildingRows(const std::string& id, std::vector<std::pair<std::vector<Order>, int32_t>> levels) {
        auto& rows = data().BuildingUpgradeData.GetOrAdd(id);
        rows.clear();
        for (size_t i = 0; i < levels.size(); ++i) {
            BuildingUpgradeData row;
            row.level = static_cast<int32_t>(i);
            row.id = id;
            row.name = "Buildings.Test";
            row.xp = 10;
            row.orders = levels[i].first;
            row.upgradeTime = levels[i].second;
            row.rewards = {RewardMap("hc_item", 2)};
            rows.push_back(row);
        }
    }

    /// An inactive object with a persistent id; the caller adds components, then activates it.
    static engine::GameObject* Dormant(const std::string& name, uint32_t id, engine::Vector3 at = {}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        go->transform()->SetPosition(at);
        if (id != 0) go->AddComponent<UniqueID>()->_id = id;
        return go;
    }

    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }

    /// A land circle of that healed diameter around the origin, room to grow to 50.
    static CircleLandController* MakeCircle(float diameter) {
        engine::GameObject* go = engine::GameObject::Create("circle");
        go->SetActive(false);
        auto* circle = go->AddComponent<CircleLandController>();
        circle->Diameter = diameter;
        circle->MaxAddedDiameter = 50.0f - diameter;
        go->SetActive(true);
        return circle;
    }

    /// A ready harvestable (ready from the start) with its three looks and a collider.
    template <class T = HarvestableController>
    static T* MakeHarvestable(const std::string& item, engine::Vector3 at, int32_t stacks, int32_t hits,
                              uint32_t id = 0, bool oneShot = false) {
        engine::GameObject* go = Dormant("harvestable_" + item, id, at);
        go->SetLayer(kHarvestableLayer);
        auto* collider = go->AddComponent<engine::SphereCollider>();
        collider->SetRadius(0.5f);
        T* h = go->AddComponent<T>();
        h->Id = item;
        h->HarvestStacks = stacks;
        h->HitsToHarvest = hits;
        h->SpawnProducePerHarvest = 0;  // no templates needed unless a test adds them
        h->DestroyIfDepleted = oneShot;
        h->SetReadyAwake = true;
        h->Collider = collider;
        h->ReadyRender = Child(go, "ready");
        h->DepletedRender = Child(go, "depleted");
        h->OutOfCircleRender = Child(go, "outside");
        go->SetActive(true);
        return h;
    }

    static HarvesterController* MakeHarvester(engine::Vector3 at, float radius, float speed, bool synced = false) {
        engine::GameObject* go = Dormant("harvester", 0, at);
        auto* h = go->AddComponent<HarvesterController>();
        h->HarvestRadius = radius;
        h->HarvestSpeed = speed;
        h->SyncWithGlobalInventory = synced;
        go->SetActive(true);
        return h;
    }

    /// The player: a body without gravity, a sphere, locomotion and a harvester synced with
    /// the inventory (it harvests nothing unless asked).
    static HarvesterController* MakePlayer(engine::Vector3 at) {
        engine::GameObject* go = Dormant("player", 0, at);
        go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        go->AddComponent<NPCController>();
        go->AddComponent<PlayerController>();
        auto* h = go->AddComponent<HarvesterController>();
        h->SyncWithGlobalInventory = true;
        h->DisableAutoHarvest = true;
        h->IsPlayer = true;
        go->SetActive(true);
        return h;
    }

    /// A building of class T and kind `id` with an order box child (a trigger 2 units wide);
    /// `setup` runs before it wakes.
    template <class T = BuildingController>
    static T* MakeBuilding(const std::string& id, uint32_t uniqueId, int looks = 0,
                           const std::function<void(T&)>& setup = {}) {
        engine::GameObject* go = Dormant("building_" + id, uniqueId);
        engine::GameObject* boxObject = Child(go, "OrderBox");
        auto* zone = boxObject->AddComponent<engine::BoxCollider>();
        zone->SetSize({2, 2, 2});
        zone->SetIsTrigger(true);
        auto* box = boxObject->AddComponent<OrderBox>();
        auto* b = go->AddComponent<T>();
        b->Id = id;
        b->OrderBox = box;
        for (int i = 0; i < looks; ++i) b->LevelRenders.emplace_back(Child(go, "look" + std::to_string(i)));
        if (setup) setup(*b);
        go->SetActive(true);
        return b;
    }

    support::GameHarness game_;
    std::shared_ptr<GameConfig> config_;
};

} // namespace game::testing
