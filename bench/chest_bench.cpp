// Chest budget: a camp frame with a dropped chest on its arc (a new one each
// time the last lands), a world chest bursting 60 produce that fly to the
// player's pile (a new one every two seconds), two boost pickups and four
// pay-to-act widgets updated as the widget manager does. The whole frame should
// stay under 3% of a 60 fps frame: 0.5 ms. The empty-frame benchmark is the
// baseline of the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/BenchCamp.h"
#include "camp/harvest/HarvestableProduceController.h"
#include "camp/harvest/HarvesterController.h"
#include "camp/tasks/TaskController.h"
#include "core/config/ConfigAssets.h"
#include "economy/chests/ChestController.h"
#include "economy/chests/ChestRVController.h"
#include "economy/chests/ChestRVSpawnController.h"
#include "economy/chests/RVMeatController.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Find.h"
#include "engine/object/Lifetime.h"
#include "engine/tween/Tweens.h"
#include "ui/widgets/BoostContextUI.h"
#include "ui/widgets/ChestContextUIs.h"
#include "ui/widgets/MeatRVContextUI.h"
#include "world/player/PlayerController.h"

namespace {

using namespace game;

// Fixed step for the world and for the baseline, so 120 frames between bursts are two seconds of
// game time.
constexpr double kFrame = 1.0 / 60.0;
constexpr int kBurst = 60;
constexpr int kBurstEveryFrames = 120;

// Builds a widget of type T for `attached` on an object of its own. The Container child is
// assigned before Setup is called. The caller gets a plain pointer, which has to be checked with
// IsValid before later use.
template <class T>
T* Widget(engine::GameObject* attached) {
    engine::GameObject* go = engine::GameObject::Create("widget");
    T* widget = go->AddComponent<T>();
    engine::GameObject* container = engine::GameObject::Create("Container");
    container->transform()->SetParent(go->transform(), false);
    widget->Container = engine::Ref<engine::GameObject>(container);
    widget->Setup(attached, nullptr, ContextUIMap{});
    return widget;
}

// The scene under test. `world` is the first member, so it is built before the others and
// destroyed after them.
struct ChestCamp {
    bench::BenchWorld world{"stoneclaw-chest-bench", kFrame};
    ChestRVSpawnController* spawner = nullptr;
    // Both references are tested before use, because they start empty and their objects may be
    // destroyed between frames.
    engine::Ref<engine::GameObject> arc;
    engine::Ref<ChestController> burst;
    std::vector<ContextUI*> widgets;
    int frame = 0;

    ChestCamp() {
        // Each id is entered under its own name, ahead of the Instantiate and DropNow calls that
        // use these ids.
        for (const char* id : {"wood_produce", "chest_rv_0", "boost_attack_pickup", "boost_harvest_pickup"})
            PrefabConfig::cache()[id] = {id};
        bench::MakeFightManagers();
        TaskController::Instance();
        PlayerLevelXPController::Instance().Override(2, 0);
        // Body returns an inactive object, so the fields below are set before the player goes
        // active.
        engine::GameObject* player = bench::Body("player", {0, 0, 0}, 0);
        player->AddComponent<NPCController>();
        player->AddComponent<PlayerController>()->IgnoreCircleBoundaries = true;
        auto* harvester = player->AddComponent<HarvesterController>();
        harvester->SyncWithGlobalInventory = true;
        harvester->Display3dStack = true;
        harvester->DisableAutoHarvest = true;
        harvester->IsPlayer = true;
        player->SetActive(true);
        spawner = engine::GameObject::Create("spawner")->AddComponent<ChestRVSpawnController>();

        engine::GameObject* attack = engine::Prefabs::Instantiate("boost_attack_pickup", {3, 0, 1}, engine::Quaternion::identity());
        engine::GameObject* harvest = engine::Prefabs::Instantiate("boost_harvest_pickup", {-3, 0, 1}, engine::Quaternion::identity());
        engine::GameObject* meat = engine::GameObject::Create("meat");
        meat->AddComponent<RVMeatController>();
        // Dropped with false, unlike the arc chests in Frame, to give the fourth widget a chest to
        // attach to.
        engine::GameObject* standing = spawner->DropNow("chest_rv_0", false);
        widgets = {Widget<AttackBoostContextUI>(attack), Widget<HarvestBoostContextUI>(harvest),
                   Widget<MeatRVContextUI>(meat), Widget<RVChestContextUI>(standing)};
        // Four seconds of settling. Bursts fall on frames 0 and 120, so the next one, at 240, is
        // in the first timed frame.
        for (int i = 0; i < 240; ++i) Frame();
    }

    void Frame() {
        // No tweens left on the chest means that it has landed. The first call finds `arc` empty
        // and drops one at once.
        if (!arc || engine::Tweens::CountTweensOf(arc.Get()) == 0) {
            // A landed chest that the spawner still holds as its current instance is left alone;
            // another is destroyed here, before the reference to it is overwritten.
            if (arc && arc.Get() != spawner->spawnedChestInstance.Get()) engine::Destroy(arc.Get());
            arc = engine::Ref<engine::GameObject>(spawner->DropNow("chest_rv_0", true));
        }
        // The test uses the count before the increment, so the very first frame bursts a chest.
        if (frame++ % kBurstEveryFrames == 0) {
            // This removes the previous chest object, if it still exists, so that spent chests do
            // not pile up over a long run.
            if (burst) engine::Destroy(burst->gameObject());
            engine::GameObject* go = engine::GameObject::Create("world_chest");
            auto* chest = go->AddComponent<ChestController>();
            chest->HighlightOnTrigger = false;
            chest->OpenAnimDelay = 0.0f;
            chest->AddReward("wood", kBurst);
            // The reward is added first, so that Reward has the 60 wood to give out.
            chest->Reward(false);
            burst = engine::Ref<ChestController>(chest);
        }
        // The widgets are updated by hand ahead of the step, and their cost is part of the frame.
        // One whose object has been destroyed is skipped.
        for (ContextUI* widget : widgets)
            if (engine::Object::IsValid(widget)) widget->UpdateContextUI();
        engine::Engine::Step();
    }
};

// Building the camp and its 240 settling frames come before the timed loop. The counters are read
// after it, while the camp is still alive.
void ChestFrame(benchmark::State& state) {
    ChestCamp camp;
    for (auto _ : state) camp.Frame();
    state.counters["produce"] = static_cast<double>(engine::FindObjectsOfType<HarvestableProduceController>().size());
    state.counters["dropped"] = camp.spawner->spawnCount;
}

void EmptyFrame(benchmark::State& state) { bench::EmptyFrames(state, kFrame); }

// Benchmarks run in the order they are registered, so the baseline comes first.
BENCHMARK(EmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(ChestFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Of the figures in this text, the burst size alone follows its constant; the others must be
    // edited by hand when the scene changes.
    std::printf("Budget: a camp frame with a chest on its arc, a world chest bursting %d produce, two pickups "
                "and four widgets under 500 us (3%% of a 60 fps frame).\n",
                kBurst);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
