// `show level`: the generated level of an expedition or a hunting ground: its
// seed and what the generation placed (clearings, stands, groups), the
// objective with its kills, and each enemy group with its dinosaur and living count.
#include "app/StateDump.h"
#include "core/data/EnumNames.h"
#include "core/scene/SceneCache.h"
#include "engine/object/Find.h"
#include "modes/levels/LevelGenerators.h"
#include "modes/levels/ObjectiveControllers.h"
#include "screens/modes/ObjectiveHUDs.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/EnemyGroupEggDropper.h"

namespace app {
namespace {

// Builds the "level" section of the state dump. LevelSection looks for an expedition generator
// first and a hunting ground generator second, starts from that generator's summary as turned into
// JSON here, and then adds the mode, the objective, the pinned expedition and the enemy groups.
// With neither generator the section is null. Everything is read afresh from the live controllers
// on each call, and no state is kept between dumps.
engine::Json SummaryJson(const game::LevelSummary& s) {
    return {{"seed", s.Seed},         {"tiles", s.Tiles},           {"rocks", s.Rocks},
            {"resources", s.Resources}, {"decorations", s.Decorations}, {"trunkBatches", s.TrunkBatches},
            {"clearings", s.Clearings}, {"exchangeStands", s.ExchangeStands}, {"groupCount", s.Groups},
            {"squadMembers", s.SquadMembers}, {"opened", s.Finished}};
}

// Lists the groups found in the scene, whichever mode is running. A group without an egg dropper
// is still listed, with an empty "dino" and "target" false.
engine::Json GroupsJson() {
    engine::Json out = engine::Json::array();
    for (game::EnemyGroupController* group : engine::FindObjectsOfType<game::EnemyGroupController>()) {
        const game::EnemyGroupEggDropper* dropper = group->GetEggDropper();
        out.push_back({{"dino", dropper ? dropper->DropId : std::string()},
                       {"position", PointJson(group->transform()->position())},
                       {"enemies", group->NPCEnemyControllers.size()},
                       {"living", group->LivingCount()},
                       {"target", dropper != nullptr && dropper->IsExpeditionTarget}});
    }
    return out;
}

engine::Json LevelSection() {
    engine::Json level = nullptr;
    if (game::ExpeditionGenerator* generator = game::ExpeditionGenerator::Instance()) {
        level = SummaryJson(generator->summary);
        level["mode"] = "expedition";
        // The objective starts as null and is stored even when no controller exists, so a reader
        // finds the key either way.
        engine::Json objective = nullptr;
        if (const game::ExpeditionObjectiveController* c = game::ExpeditionObjectiveController::Instance()) {
            // The group can be null while the controller exists. Then "position" is null and
            // "cleared" is false, so a false "cleared" alone does not prove that enemies are still
            // alive.
            const game::EnemyGroupController* group = c->Objective();
            objective = {{"dino", c->ObjectiveId()},
                         {"kills", c->KilledCount()},
                         {"target", c->TargetCount()},
                         {"position", group ? PointJson(group->transform()->position()) : engine::Json(nullptr)},
                         {"cleared", group != nullptr && group->AreAllDead()},
                         {"arrowAfter", c->ShowObjectivePathAfterTime},
                         {"timer", c->timer()}};
        }
        level["objective"] = objective;
    } else if (game::HuntingGroundGenerator* generator = game::HuntingGroundGenerator::Instance()) {
        level = SummaryJson(generator->summary);
        level["mode"] = "hunting ground";
        engine::Json objective = nullptr;
        if (const game::HuntingGroundObjectiveController* c = game::HuntingGroundObjectiveController::Instance())
            objective = {{"dino", c->ObjectiveId()}, {"kills", c->KilledCount()}, {"target", c->TargetCount()}};
        level["objective"] = objective;
        // Unlike "objective", the "strip" key is left out altogether when there is no HUD.
        if (const game::HuntingGroundObjectiveHUD* hud = game::HuntingGroundObjectiveHUD::Instance()) {
            // The reference is tested before it is followed, so an unset container reads as not
            // shown. The hierarchy test also gives false when a parent is inactive.
            auto shown = [](const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); };
            level["strip"] = {{"shown", hud->shown()},
                              {"progress", hud->ProgressAmount ? hud->ProgressAmount->text() : std::string()},
                              {"reward", shown(hud->RewardContainer)},
                              {"claimed", shown(hud->CompleteContainer)}};
        }
    } else {
        return nullptr;
    }
    // The pin comes from the scene cache and not from the generator, so both modes share this
    // step, and it is null when no expedition is pinned.
    const auto& pin = game::SceneCache::Instance().ActiveExpedition;
    level["pin"] = pin ? engine::Json{{"terrain", std::string(game::EnumName(pin->TerrainType))},
                                      {"target", pin->TargetDinoId},
                                      {"candidates", pin->PossibleDinoIds},
                                      {"completed", pin->Completed}}
                       : engine::Json(nullptr);
    level["groups"] = GroupsJson();
    return level;
}

// The initialiser of this constant does the registration. Nothing reads the constant itself, hence
// maybe_unused; removing it would drop the section from the dump.
[[maybe_unused]] const bool kSections = [] {
    RegisterStateSection("level", LevelSection);
    return true;
}();

} // namespace
} // namespace app
