/*
 * Sets up fight situations on demand: hatching an egg, spawning a group of elites, and putting
 * damage over time on the player's attacks. SetElite and SetDot parse the typed text and return
 * false with a reason when the text or the scene does not allow the action. The text is kept for
 * the console's list only after success, so the list shows the last accepted setting.
 * HatchNearestEgg and SpawnElites can also be called without the console.
 */
#include "fx/devtools/CombatDebugOptions.h"

#include <cstdlib>
#include <limits>
#include <sstream>

#include "camp/dinos/DroppedEggController.h"
#include "camp/dinos/EliteDinoController.h"
#include "core/ProcessLocal.h"
#include "core/data/DataLoader.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Find.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/Prefabs.h"
#include "engine/util/Random.h"
#include "platform/Platform.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "world/combat/PlayerAttackControllers.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/EnemyGroupEggDropper.h"
#include "world/enemies/NPCEnemyController.h"
#include "world/player/PlayerController.h"

namespace game::CombatDebugOptions {

namespace {
constexpr const char* kCategory = "Developer";
constexpr float kEliteDistance = 6.0f;

// What the two properties were last set to, read back by the console's list.
std::string& DotText() {
    static ProcessLocal<std::string> text{"CombatDebugOptions::dot"};
    return *text;
}
std::string& EliteText() {
    static ProcessLocal<std::string> text{"CombatDebugOptions::elite"};
    return *text;
}

bool SetDot(const std::string& value, std::string& error) {
    std::istringstream in(value);
    int total = 0;
    float seconds = 0.0f;
    // "20 5" spreads 20 damage over 5 seconds. Zero passes for either number, a negative one is
    // refused, and words after the second are not read.
    if (!(in >> total >> seconds) || total < 0 || seconds < 0.0f) {
        error = "dot takes TOTAL SECONDS: the whole damage and the seconds it is spread over";
        return false;
    }
    PlayerController* player = PlayerController::Instance();
    if (player == nullptr) {
        error = "dot: there is no player";
        return false;
    }
    // The player may lack either attack component, so each is set only where found, and both get
    // the same values.
    if (auto* melee = player->GetComponent<PlayerMeleeAttackController>()) {
        melee->TotalDamageOverTime = total;
        melee->DamageOverTimeDuration = seconds;
        melee->DamageOverTimeVFX = "poison_vfx";
    }
    if (auto* ranged = player->GetComponent<PlayerRangeAttackController>()) {
        ranged->TotalDamageOverTime = total;
        ranged->DamageOverTimeDuration = seconds;
        ranged->DamageOverTimeVFX = "poison_vfx";
    }
    DotText() = value;
    return true;
}

bool SetElite(const std::string& value, std::string& error) {
    std::istringstream in(value);
    std::string dino;
    float mult = 1.0f;
    int count = 1;
    if (!(in >> dino >> mult)) {
        error = "elite takes DINO MULT [COUNT]: a dinosaur id, its power factor and how many";
        return false;
    }
    // A missing or unreadable count means 1. It is assigned again because a failed read of
    // non-numeric text stores 0. "dino_c_0 1.5" asks for one elite, "dino_c_0 1.5 3" for three.
    if (!(in >> count)) count = 1;
    if (!SpawnElites(dino, mult, count, error)) return false;
    EliteText() = value;
    return true;
}
} // namespace

bool HatchNearestEgg() {
    PlayerController* player = PlayerController::Instance();
    DroppedEggController* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (DroppedEggController* egg : engine::FindObjectsOfType<DroppedEggController>()) {
        if (egg->IsHatched()) continue;
        // Squared distances rank like real ones without a root: eggs 3 and 4 units away compare as
        // 9 and 16. Without a player each egg counts as 0, so the first unhatched one wins,
        // because a later 0 is not less than it.
        const float d = player != nullptr
                            ? (egg->transform()->position() - player->transform()->position()).sqrMagnitude()
                            : 0.0f;
        if (d < best) {
            best = d;
            nearest = egg;
        }
    }
    if (nearest == nullptr) return false;
    nearest->OnHatch();
    return true;
}

bool SpawnElites(const std::string& dinoId, float multiplier, int count, std::string& error) {
    PlayerController* player = PlayerController::Instance();
    const DinoData* data = DataLoader::Instance().GetDinoData(dinoId);
    // The player, the sheet entry and the template are checked before the first Instantiate, so
    // these refusals leave nothing behind in the scene.
    if (player == nullptr || data == nullptr) {
        error = player == nullptr ? "elite: there is no player" : "elite: no dinosaur \"" + dinoId + "\"";
        return false;
    }
    const std::string enemyTemplate = data->prefab + "_enemy";
    if (!engine::Prefabs::Exists(enemyTemplate) || count < 1) {
        error = "elite: no template \"" + enemyTemplate + "\"";
        return false;
    }
    const engine::Vector3 at = player->transform()->position() + engine::Vector3(kEliteDistance, 0.0f, 0.0f);
    engine::GameObject* groupObject =
        engine::Prefabs::Instantiate("enemy_group_controller", at, engine::Quaternion::identity());
    auto* group = groupObject != nullptr ? groupObject->GetComponent<EnemyGroupController>() : nullptr;
    if (group == nullptr) {
        error = "elite: the group template makes no enemy group";
        return false;
    }
    // Configured as a tribe's elite hunt: always awake, always attacking, no rewards, no egg.
    group->CooldownTimer = 2147483648.0f;
    group->ChanceToAttack = 2147483648.0f;
    group->OnKillItemCount = 0;
    group->OnGroupClearedItemId.clear();
    group->OnGroupClearedItemCount = 0;
    // The group is placed 6 units from the player, so the player starts well inside both
    // distances.
    group->ActivationDistance = 1000.0f;
    group->AggroDistance = 1000.0f;
    group->OnKillXpReward = 0;
    group->PersistWhenCleared = false;
    group->UnlockAtLevel = 0;
    group->HighlightAtLevel = 0;
    if (auto* dropper = group->GetComponent<EnemyGroupEggDropper>()) engine::Destroy(dropper);
    EnemyGroupController::Members members;
    for (int i = 0; i < count; ++i) {
        const engine::Vector3 offset(static_cast<float>(engine::Random::Range(-3, 3)), 0.0f,
                                     static_cast<float>(engine::Random::Range(-3, 3)));
        engine::GameObject* elite = engine::Prefabs::Instantiate(enemyTemplate, at + offset,
                                                                 engine::Quaternion::identity(), groupObject->transform());
        // A failed instantiation is skipped, so the group may end up with fewer elites than count.
        if (elite == nullptr) continue;
        auto* controller = elite->AddComponent<EliteDinoController>();
        controller->Setup(dinoId, multiplier, true);
        if (auto* attacher = elite->GetComponent<ContextUIAttacher>()) {
            // Detaching runs under the old id and attaching under the new one, so the order of
            // these three calls decides which widget the elite ends up with.
            attacher->DeattachContextUI();
            attacher->ContextUIId = "hp_elite_context_ui";
            attacher->AttachContextUI();
        }
        if (auto* enemy = elite->GetComponent<NPCEnemyController>()) members.emplace_back(enemy);
    }
    // Handed over once the loop is done, replacing whatever list the group held. An elite without
    // an NPCEnemyController still stands in the scene but is not a member.
    group->NPCEnemyControllers = std::move(members);
    return true;
}

void AddEntries(platform::DebugConsole& console) {
    console.AddCheckedButton(kCategory, kHatch, [](std::string& error) {
        if (HatchNearestEgg()) return true;
        error = "hatch: no egg to hatch in this scene";
        return false;
    });
    console.AddProperty(kCategory, kElite, [] { return EliteText(); }, &SetElite);
    console.AddProperty(kCategory, kDot, [] { return DotText(); }, &SetDot);
}


} // namespace game::CombatDebugOptions
