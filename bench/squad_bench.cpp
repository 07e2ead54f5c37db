// Squad budget: a camp frame with the rider and 3 squad members fighting a herd
// of 6 (the rider's bite recruiting the members, their bites once a second,
// the herd's bites). Budget: under 0.3 ms above the same frame without the
// squad (SquadFight/0), measured in the same run.
#include <benchmark/benchmark.h>

#include "bench/BenchCamp.h"

#include <string>
#include <vector>

#include "core/boot/GameLayers.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "modes/squad/PlayerSquadController.h"
#include "modes/squad/SquadMemberAIController.h"
#include "modes/squad/SquadMemberBotStatController.h"
#include "tests/ui/WidgetScene.h"
#include "world/characters/HPController.h"
#include "world/characters/NPCController.h"
#include "world/combat/PlayerAttackControllers.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/NPCEnemyController.h"

namespace {

using namespace game;

constexpr int kHerdSize = 6;
constexpr int kSquadSize = 3;
constexpr double kFrame = 1.0 / 60.0;
// Every attacker below has its damage set to 1, so a billion HP will not run out in a practical
// run: nobody dies and the number of fighters stays the same. It still fits int32_t, and
// herdDamage is counted down from it.
constexpr int32_t kEndless = 1000000000;

NPCController* Legs(engine::GameObject* go, float speed) {
    auto* npc = go->AddComponent<NPCController>();
    npc->MovementSpeed = speed;
    npc->Acceleration = 10.0f;
    npc->Grip = 20.0f;
    return npc;
}

HPController* Health(engine::GameObject* go, const std::string& team) {
    auto* hp = go->AddComponent<HPController>();
    hp->HP = kEndless;
    hp->TeamTag = team;
    return hp;
}

// The constructor builds and warms up the whole fight, leaving the benchmark only frames to step.
// Fields are built in declaration order, so world already exists when the body assigns the real
// scene. The pointers in members are borrowed from components on engine objects.
struct SquadFight {
    widgettest::WidgetScene scene;
    bench::BenchWorld world{"stoneclaw-squad-bench", kFrame};
    std::vector<SquadMemberAIController*> members;

    explicit SquadFight(bool withSquad) {
        scene = widgettest::WidgetScene::Make();
        bench::MakeFightManagers();

        engine::GameObject* rider = bench::Body("Rider", {0, 0, 0}, kPlayerLayer, 0.45f);
        Legs(rider, 6.0f);
        Health(rider, "player");
        auto* bite = rider->AddComponent<PlayerMeleeAttackController>();
        bite->MeleeAttackDamage = 1;
        bite->MeleeAttackRadius = 3.0f;
        bite->MeleeAttackSpeed = 2.0f;
        rider->GetComponent<engine::Rigidbody>()->SetIsKinematic(true); // the rider holds its ground
        // Switched on only after its components and values are in place; the enemies and squad
        // members below keep the same order.
        rider->SetActive(true);

        engine::GameObject* herdObject = engine::GameObject::Create("herd");
        // The group stays inactive until all six enemies are in its list, so it does not wake with
        // an empty herd.
        herdObject->SetActive(false);
        herdObject->transform()->SetPosition({0, 0, 2});
        auto* herd = herdObject->AddComponent<EnemyGroupController>();
        // The rider stands at the origin and the farthest enemy starts about 3.8 units away, at
        // (1.5, 0, 3.5), so both distances cover the whole herd from the start.
        herd->ActivationDistance = 200.0f;
        herd->AnimateEnemySpawn = false;
        herd->AggroDistance = 100.0f;
        for (int m = 0; m < kHerdSize; ++m) {
            // Two rows of three: m = 4 gives x = 1 * 1.5 - 1.5 = 0 and z = 2 + 1 * 1.5 = 3.5.
            engine::GameObject* go = bench::Body(
                "m", {static_cast<float>(m % 3) * 1.5f - 1.5f, 0, 2.0f + static_cast<float>(m / 3) * 1.5f},
                kEnemyLayer, 0.45f);
            Legs(go, 4.0f);
            Health(go, "enemy");
            auto* enemy = go->AddComponent<NPCEnemyController>();
            enemy->Damage = 1;
            go->transform()->SetParent(herdObject->transform(), true);
            go->SetActive(true);
            herd->NPCEnemyControllers.emplace_back(enemy);
        }
        herdObject->SetActive(true);

        if (withSquad) {
            for (int i = 0; i < kSquadSize; ++i) {
                engine::GameObject* go =
                    bench::Body("member", {static_cast<float>(i) * 2.0f - 2.0f, 0, -3}, kPlayerLayer, 0.45f);
                Legs(go, 6.0f);
                Health(go, "player");
                go->AddComponent<SquadMemberBotStatController>();
                auto* ai = go->AddComponent<SquadMemberAIController>();
                go->SetActive(true);
                ai->SetFollowFallback(rider);
                ai->SetFollow(rider, SquadMemberAIController::kOffsetDistance);
                members.push_back(ai);
            }
            // One frame passes first, so the stats below are written over whatever the components
            // set up in that frame.
            engine::Engine::StepFrames(1);
            for (SquadMemberAIController* ai : members) {
                SquadMemberBotStatController* stats = ai->GetStatController();
                stats->cachedStats.damage = 1;
                stats->RefreshStats(true);
                // Written after RefreshStats, so that the refresh cannot replace it.
                stats->attackRange = 1.5f;
            }
        }
        // 120 frames of 1/60 s are two seconds of fight, run with or without the squad, which keep
        // the opening moves out of the timed loop.
        for (int i = 0; i < 120; ++i)
            engine::Engine::Step();
    }
};

void SquadFightFrame(benchmark::State& state) {
    SquadFight fight(state.range(0) != 0);
    for (auto _ : state)
        engine::Engine::Step();
    // A snapshot after the last frame, from 0 to 3, showing whether the squad was really in
    // combat. Without a squad the list is empty and it stays 0.
    int fighting = 0;
    for (SquadMemberAIController* ai : fight.members)
        fighting += ai->CurrentState == SquadMemberAIController::State::Combat ? 1 : 0;
    state.counters["membersFighting"] = fighting;
    // Includes the damage of the warm-up and grows with the iteration count, so it shows that a
    // fight took place, not how fast it went.
    double lost = 0;
    for (auto* e : engine::FindObjectsOfType<NPCEnemyController>())
        lost += static_cast<double>(kEndless - e->GetHPController()->GetCurrentHP());
    state.counters["herdDamage"] = lost;
}

BENCHMARK(SquadFightFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
