// Perk budget: a camp frame with the rider fighting a herd of 6, with all five
// fight perks on it (meteors with burning ground, fire breath, area heal,
// stone skin, poison on its bites) against the same frame without them, in
// the same run. Budget: the perks add under 0.3 ms to the frame.
#include <benchmark/benchmark.h>

#include "bench/BenchCamp.h"

#include <filesystem>
#include <string>

#include "core/ScriptableInstance.h"
#include "core/boot/GameLayers.h"
#include "core/boot/ProcessState.h"
#include "core/data/DataLoader.h"
#include "engine/io/Application.h"
#include "engine/loop/Engine.h"
#include "engine/object/Find.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneDocuments.h"
#include "modes/perks/BombPerkEffector.h"
#include "modes/perks/FirebreathPerkEffector.h"
#include "modes/perks/PerkAttackHooks.h"
#include "modes/perks/PerkEffectors.h"
#include "world/camera/CameraHighlightController.h"
#include "world/characters/HPController.h"
#include "world/characters/NPCController.h"
#include "world/combat/PlayerAttackControllers.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/NPCEnemyController.h"
#include "world/inventory/InventoryController.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"
#include "tests/ui/WidgetScene.h"

namespace {

using namespace game;
using bench::Body;

constexpr int kMembers = 6;
constexpr double kFrame = 1.0 / 60.0;

// Each benchmark call builds its own fight and tears it down at the end. The library may call a
// benchmark function several times while it settles the iteration count, so this set-up and its
// warm-up can run more than once, but outside the timed loop.
struct HerdFight {
    widgettest::WidgetScene scene;
    std::filesystem::path data;
    HPController* rider = nullptr;

    explicit HerdFight(bool perks) {
        scene = widgettest::WidgetScene::Make();
        data = std::filesystem::temp_directory_path() / "stoneclaw-perk-bench";
        std::filesystem::create_directories(data);
        engine::Application::SetPersistentDataPath(data.string());
        engine::SceneDocuments::Install();
        // Each Step then stands for 1/60 s of play however long it took to run, so both benchmarks
        // cover the same game time for the same number of iterations.
        engine::Engine::SetFrameDelta(kFrame);
        NameGameLayers();
        DataLoader::Instance();
        InventoryController::Instance();
        PlayerLevelXPController::Instance();
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        managers->AddComponent<ScriptableInstance>();
        managers->AddComponent<CameraHighlightController>();
        engine::GameObject* circle = engine::GameObject::Create("LandCircle");
        // The object is switched off while the component goes on, so Diameter is already 200 when
        // the circle becomes active.
        circle->SetActive(false);
        circle->AddComponent<CircleLandController>()->Diameter = 200.0f;
        circle->SetActive(true);

        engine::GameObject* riderObject = Body("Rider", {0, 0, 0}, kPlayerLayer);
        rider = riderObject->AddComponent<HPController>();
        // With a billion health and a bite of 1 the fight lasts through a long run; a death on
        // either side would change what a frame costs.
        rider->HP = 1000000000;
        rider->TeamTag = "player";
        auto* bite = riderObject->AddComponent<PlayerMeleeAttackController>();
        bite->MeleeAttackDamage = 1;
        bite->MeleeAttackRadius = 3.0f;
        bite->MeleeAttackSpeed = 2.0f;
        riderObject->AddComponent<PlayerController>();
        riderObject->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        riderObject->SetActive(true);
        if (perks) ApplyPerks(*riderObject, *bite);

        bench::MakeHerd("herd", {0, 0, 2}, kMembers);
        // 120 steps of 1/60 s are 2 s of untimed play, in which the fight gets going. The perks
        // were added before the herd, so they take part in this warm-up too.
        for (int i = 0; i < 120; ++i) engine::Engine::Step();
    }

    /// The five fight perks with the shipped perks' numbers.
    static void ApplyPerks(engine::GameObject& riderObject, PlayerMeleeAttackController& bite) {
        // A mask with the single bit of the enemy layer, handed to both the bomb and the fire
        // breath.
        const int enemies = 1 << kEnemyLayer;
        BombInfo info;
        info.DamageMultImpact = 1.5f;
        info.DamageMultTick = 0.2f;
        info.Area = 4.0f;
        info.Range = 12.0f;
        info.AttackCooldown = 6.0f;
        info.TickCooldown = 0.5f;
        // Duration is six times TickCooldown (3.0 / 0.5) and half of AttackCooldown, so ground can
        // be burnt out for part of each cycle. The "burning" counter is read once at the end and
        // may miss it.
        info.Duration = 3.0f;
        auto* bomb = riderObject.AddComponent<BombPerkEffector>();
        bomb->Setup(info, 10, enemies);
        perks::ListenToAttacks(bomb, true);
        auto* fire = riderObject.AddComponent<FirebreathPerkEffector>();
        fire->Setup(3, 0.25f, enemies);
        perks::ListenToAttacks(fire, true);
        auto* heal = riderObject.AddComponent<AoEHealingPerkEffector>();
        heal->HealingAmount = 8;
        heal->AoE = 8.0f;
        heal->Cooldown = 5.0f;
        auto* armor = riderObject.AddComponent<ArmorPerkEffector>();
        // Both values are set in one assignment, so the armour starts full at 25 of 25.
        armor->MaxArmor = armor->CurrentArmor = 25;
        // Poison gets no effector on the rider: it travels in these two fields of the bite, which
        // is why this method needs the attack controller as well as the object.
        bite.TotalDamageOverTime = 5;
        bite.DamageOverTimeDuration = 3.0f;
    }

    // The engine is reset before the game's process state, and the folder goes last. The
    // error_code overload keeps a failed delete from throwing out of the destructor.
    ~HerdFight() {
        engine::Engine::Reset();
        ResetGameProcessState();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
};

// Called after the timed loop, so these searches through the scene cost the measured frame
// nothing. The values show whether a fight really took place.
void Count(benchmark::State& state, const HerdFight& fight) {
    // This is health lost, not a number of blows: 1,000,000,000 less a current 999,999,940 gives
    // 60. It includes the warm-up and grows with the iteration count, so compare it between runs
    // only with that in mind.
    state.counters["riderHits"] = static_cast<double>(fight.rider->HP - fight.rider->GetCurrentHP());
    state.counters["burning"] = static_cast<double>(engine::FindObjectsOfType<BombPerkGroundEffect>().size());
    int active = 0, attacking = 0;
    for (auto* e : engine::FindObjectsOfType<NPCEnemyController>()) {
        active += e->gameObject()->activeInHierarchy() ? 1 : 0;
        attacking += e->CurrentState == NPCEnemyController::State::Attack ? 1 : 0;
    }
    state.counters["members"] = active;
    state.counters["fighting"] = attacking;
    int32_t herdHealth = 0;
    // Sums the missing health of the enemies found now, skipping those without a health
    // controller. An enemy no longer in the scene adds nothing.
    for (auto* e : engine::FindObjectsOfType<NPCEnemyController>())
        if (const auto* hp = e->GetHPController()) herdHealth += hp->HP - hp->GetCurrentHP();
    state.counters["herdHits"] = herdHealth;
    state.counters["poisoned"] = static_cast<double>(engine::FindObjectsOfType<DamageOverTimePerkEffector>().size());
}

void HerdFrame(benchmark::State& state) {
    HerdFight fight(false);
    for (auto _ : state) engine::Engine::Step();
    Count(state, fight);
}

void HerdFrameWithPerks(benchmark::State& state) {
    HerdFight fight(true);
    for (auto _ : state) engine::Engine::Step();
    Count(state, fight);
}

// The program does not compare the two rows: the perks' cost is the second time minus the first.
// In microseconds the budget is 300, so 400 against 650 would pass with 250.
BENCHMARK(HerdFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(HerdFrameWithPerks)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
