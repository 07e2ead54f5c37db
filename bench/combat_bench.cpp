// Combat budget: a camp frame with 10 awake herds of 6, two of them fighting
// the rider (its bite, their bites), 20 projectiles in flight and a health bar
// over every member. Budget: under 3% of a 60 fps frame, 0.5 ms. The baseline
// is an empty frame of the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/boot/GameLayers.h"
#include "core/ScriptableInstance.h"
#include "core/boot/ProcessState.h"
#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "engine/io/Application.h"
#include "engine/loop/Engine.h"
#include "engine/object/Find.h"
#include "engine/object/Lifetime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneDocuments.h"
#include "tests/ui/WidgetScene.h"
#include "ui/panels/DialogPanelController.h"
#include "ui/widgets/HPBarContextUI.h"
#include "world/camera/CameraHighlightController.h"
#include "world/characters/HPController.h"
#include "world/land/CircleLandController.h"
#include "world/characters/NPCController.h"
#include "world/combat/PlayerAttackControllers.h"
#include "world/combat/ProjectileController.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/NPCEnemyController.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using namespace game;

// Ten herds of six make 60 enemies, which is also the number of health bars put in the pool.
constexpr int kHerds = 10;
constexpr int kMembers = 6;
constexpr int kProjectiles = 20;
constexpr double kFrame = 1.0 / 60.0;

// Returns the object inactive, so that the caller can add and set up components before calling
// SetActive(true).
engine::GameObject* Body(const std::string& name, engine::Vector3 at, int layer) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(false);
    go->SetLayer(layer);
    go->transform()->SetPosition(at);
    go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    go->AddComponent<engine::SphereCollider>();
    return go;
}

// The whole battle: rider, herds, and a separate shooter and target for the projectiles. The plain
// pointers refer to objects of the engine's scene and own nothing.
struct Fight {
    widgettest::WidgetScene scene;
    std::filesystem::path data;
    HPController* rider = nullptr;
    HPController* mark = nullptr;
    engine::GameObject* shooter = nullptr;

    Fight() {
        scene = widgettest::WidgetScene::Make();
        data = std::filesystem::temp_directory_path() / "stoneclaw-combat-bench";
        std::filesystem::create_directories(data);
        // Set before DataLoader and InventoryController are first asked for, so that they start
        // with this folder in place.
        engine::Application::SetPersistentDataPath(data.string());
        engine::SceneDocuments::Install();
        engine::Engine::SetFrameDelta(kFrame);
        NameGameLayers();
        DataLoader::Instance();
        InventoryController::Instance();
        PlayerLevelXPController::Instance();
        // The camp's managers that every fight step asks for (highlights, the circle, the assets).
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        managers->AddComponent<ScriptableInstance>();
        managers->AddComponent<CameraHighlightController>();
        managers->AddComponent<DialogPanelController>();
        engine::GameObject* circle = engine::GameObject::Create("LandCircle");
        // Inactive until Diameter is set. A diameter of 200 reaches 100 from the origin, well past
        // the shooter and the mark at 40 on either side.
        circle->SetActive(false);
        circle->AddComponent<CircleLandController>()->Diameter = 200.0f;
        circle->SetActive(true);
        // One bar for each member, made ahead of the AddContext calls below. The product follows
        // the constants, so a larger herd gets a larger pool.
        for (int i = 0; i < kHerds * kMembers; ++i) scene.PoolWidget<HPBarEnemyContextUI>("hp_enemy_context_ui", true, 60.0f);

        engine::GameObject* riderObject = Body("Rider", {0, 0, 0}, 0);
        rider = riderObject->AddComponent<HPController>();
        // At one point of damage a bite, this health outlasts the run, so the load does not fall
        // off through deaths. It also fits in a 32-bit int, whose limit is about 2.1 billion.
        rider->HP = 1000000000;
        rider->TeamTag = "player";
        auto* bite = riderObject->AddComponent<PlayerMeleeAttackController>();
        bite->MeleeAttackDamage = 1;
        bite->MeleeAttackRadius = 3.0f;
        bite->MeleeAttackSpeed = 2.0f;
        riderObject->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);  // the rider holds its ground
        riderObject->SetActive(true);

        // Herds 0 and 1 are centred at x -1 and 1, z 1. The others use a grid four wide and 12
        // apart: herd 5 has column 1 and row 1, which gives x -6 and z 0. The first two grid
        // places stay empty.
        for (int h = 0; h < kHerds; ++h) {
            // Two herds stand on the rider; the others around the camp.
            const engine::Vector3 centre = h < 2 ? engine::Vector3(static_cast<float>(h) * 2.0f - 1.0f, 0, 1)
                                                 : engine::Vector3(static_cast<float>(h % 4) * 12.0f - 18.0f,
                                                                   0, static_cast<float>(h / 4) * 12.0f - 12.0f);
            engine::GameObject* herdObject = engine::GameObject::Create("herd" + std::to_string(h));
            // Kept inactive until its member list is complete, so that the group does not start
            // with an empty or partial herd.
            herdObject->SetActive(false);
            herdObject->transform()->SetPosition(centre);
            auto* herd = herdObject->AddComponent<EnemyGroupController>();
            // Both distances far exceed the layout: the farthest herd centre is about 21.6 from
            // the rider.
            herd->ActivationDistance = 200.0f;
            herd->AnimateEnemySpawn = false;
            herd->AggroDistance = 100.0f;
            for (int m = 0; m < kMembers; ++m) {
                // Rows of three, one unit apart, with the middle column on the centre. Member 4
                // gets column 1 and row 1, so its offset is x 0, z 1.
                engine::GameObject* go = Body("m", centre + engine::Vector3(static_cast<float>(m % 3) - 1.0f, 0,
                                                                             static_cast<float>(m / 3)),
                                              kEnemyLayer);
                auto* npc = go->AddComponent<NPCController>();
                npc->MovementSpeed = 4.0f;
                npc->Acceleration = 10.0f;
                npc->Grip = 20.0f;
                auto* hp = go->AddComponent<HPController>();
                hp->HP = 1000000000;
                hp->TeamTag = "enemy";
                // The shipped enemies' reach: contact comes before the bodies touch.
                engine::GameObject* reach = engine::GameObject::Create("Reach");
                reach->transform()->SetParent(go->transform(), false);
                auto* sphere = reach->AddComponent<engine::SphereCollider>();
                sphere->SetRadius(1.5f);
                sphere->SetIsTrigger(true);
                auto* enemy = go->AddComponent<NPCEnemyController>();
                enemy->Damage = 1;
                enemy->AttackRange = 0.0f;
                // The member was already placed from `centre`, so it passes true to keep that
                // place under the herd. Reach passes false above, as it should sit on its parent.
                go->transform()->SetParent(herdObject->transform(), true);
                go->SetActive(true);
                // The group works from this list, and the loop that hands out the bars walks it
                // too.
                herd->NPCEnemyControllers.emplace_back(enemy);
            }
            herdObject->SetActive(true);
        }
        // The herds run for three frames before the bars are attached to their members.
        engine::Engine::StepFrames(3);
        // Every member shows its bar; the two herds on the rider are provoked.
        for (auto* herd : engine::FindObjectsOfType<EnemyGroupController>()) {
            for (auto& member : herd->NPCEnemyControllers)
                scene.manager->AddContext(member->gameObject(), nullptr, "hp_enemy_context_ui", true);
        }
        // Shooter and mark stand 80 apart, away from the herds. The mark is on the enemy layer but
        // has no NPCEnemyController, so it is not counted as fighting.
        shooter = Body("Shooter", {-40, 0, 0}, 0);
        shooter->SetActive(true);
        engine::GameObject* markObject = Body("Mark", {40, 0, 0}, kEnemyLayer);
        mark = markObject->AddComponent<HPController>();
        mark->HP = 1000000000;
        markObject->SetActive(true);
        // Two seconds of battle before timing starts. This must come after `mark` and `shooter`
        // are set, since Frame fires from one at the other.
        for (int i = 0; i < 120; ++i) Frame();
    }

    ~Fight() {
        // The engine is reset before the data folder goes, and a failed removal is ignored rather
        // than thrown from a destructor.
        engine::Engine::Reset();
        ResetGameProcessState();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }

    // Keeps the number of shots in flight at kProjectiles: with 17 still flying it fires three
    // more. The first call fires all twenty from the same point.
    void TopUpProjectiles() {
        int flying = 0;
        for (auto* p : engine::FindObjectsOfType<ProjectileController>()) flying += p->IsFlying() ? 1 : 0;
        for (; flying < kProjectiles; ++flying) {
            engine::GameObject* shot = engine::GameObject::Create("shot");
            shot->transform()->SetPosition({-40, 1, 0});
            // A new shot has to report IsFlying() as soon as Shoot returns, or the clean-up below
            // would destroy it in the same call.
            shot->AddComponent<ProjectileController>()->Shoot(mark, 1, 0, 0.0f, "", shooter, 10.0f, false);
        }
        // Arrived shots stay where they struck unless something removes them.
        for (auto* p : engine::FindObjectsOfType<ProjectileController>())
            if (!p->IsFlying()) engine::Destroy(p->gameObject());
    }

    // Topping up is part of the measured frame, so its two object searches and the new shots count
    // towards the time.
    void Frame() {
        TopUpProjectiles();
        engine::Engine::Step();
    }
};

void CombatFrame(benchmark::State& state) {
    Fight fight;
    for (auto _ : state) fight.Frame();
    // A snapshot after the last frame, not an average: enemies that are between attacks at that
    // moment are not counted.
    int fighting = 0;
    for (auto* e : engine::FindObjectsOfType<NPCEnemyController>())
        fighting += e->CurrentState == NPCEnemyController::State::Attack ? 1 : 0;
    state.counters["fighting"] = fighting;
    state.counters["bars"] = static_cast<double>(engine::FindObjectsOfType<HPBarEnemyContextUI>().size());
    // Each enemy does one point of damage, so the health lost reads as a number of hits. It
    // includes those taken during setup.
    state.counters["riderHits"] = static_cast<double>(fight.rider->HP - fight.rider->GetCurrentHP());
}

// The baseline steps an engine with no scene at the same frame length. It resets before and after,
// so that nothing carries over to the next benchmark.
void EmptyFrame(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Engine::SetFrameDelta(kFrame);
    for (auto _ : state) engine::Engine::Step();
    engine::Engine::Reset();
}

// Registered first, so the baseline runs before the battle is built.
BENCHMARK(EmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(CombatFrame)->Unit(benchmark::kMicrosecond);

} // namespace

// The library's own main: it prints the results but not the budget, which is not checked either.
BENCHMARK_MAIN();
