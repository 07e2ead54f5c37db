// The world in every state dump: the player (position, health, level,
// experience, inventory, mount), the land circle, and the camera with what
// holds it (highlights, the dialogue).
#include "app/Covers.h"
#include "app/StateDump.h"
#include "core/scene/SceneCache.h"
#include "engine/object/Component.h"
#include "ui/panels/DialogPanelController.h"
#include "world/camera/CameraController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/characters/HPController.h"
#include "world/inventory/InventoryController.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/combat/PlayerAttackControllers.h"
#include "world/player/PlayerMountSwapper.h"
#include "world/stats/PlayerStatController.h"
#include "world/stats/PlayerStatSingleton.h"
#include "core/data/EnumNames.h"

namespace app {
namespace {

// Has two parts. Position, health, control, stats and attack need a player in the scene; level,
// inventory, mount and stat levels come from instances that do not depend on it, so they are
// written even when "position" is null.
engine::Json PlayerSection() {
    engine::Json out;
    if (game::PlayerController* player = game::PlayerController::Instance()) {
        out["position"] = PointJson(player->transform()->position());
        // Without this controller both health keys are left out, so a reader must not take a
        // missing "health" for 0.
        if (game::HPController* hp = player->HPController()) {
            out["health"] = hp->GetCurrentHP();
            out["maxHealth"] = hp->GetCurrentMaxHP();
        }
        // Inverted on purpose: DisableControl set gives "control": false, meaning the player
        // cannot be steered now.
        out["control"] = !player->DisableControl;
        if (game::PlayerStatController* stats = player->PlayerStatController()) {
            out["damage"] = stats->GetDamage();
            out["power"] = stats->PowerLevel;
            out["powerFromKills"] = stats->PowerFromKills;
        }
        // Melee is tried first, so it wins if both components are present. With neither, no attack
        // key is written at all.
        if (auto* melee = player->GetComponent<game::PlayerMeleeAttackController>()) {
            out["attack"] = "melee";
            out["attackRate"] = melee->MeleeAttackSpeed;
            out["attackRadius"] = melee->MeleeAttackRadius;
        } else if (auto* ranged = player->GetComponent<game::PlayerRangeAttackController>()) {
            out["attack"] = "ranged";
            out["attackRate"] = ranged->RangeAttackSpeed;
            out["attackRadius"] = ranged->RangeAttackRadius;
            // This key exists only for a ranged attacker, where null means that no target is
            // locked.
            out["lockedTarget"] = ranged->lockedTarget ? engine::Json(ranged->lockedTarget->gameObject()->name())
                                                       : engine::Json(nullptr);
        }
    } else {
        out["position"] = nullptr;
    }
    const auto& levels = game::PlayerLevelXPController::Instance();
    out["level"] = levels.level() + 1;  // as the HUD shows it; the save keeps its own (from 0)
    out["experience"] = levels.currentXP();
    // At the top level the threshold is not looked up and 0 is reported. Read it together with
    // "level", as 0 here does not mean that a level is about to be gained.
    out["experienceToNext"] = levels.isMax() ? 0 : levels.LevelXPData().xpThreshold;
    // Created as an object so that an empty inventory prints as {} and not as null.
    engine::Json items = engine::Json::object();
    for (const auto& [id, amount] : game::InventoryController::Instance().items()) items[id] = amount;
    out["inventory"] = items;
    out["mount"] = game::PlayerMountSwapper::Instance().CurrentMount();
    engine::Json levelsOfStats = engine::Json::object();
    // Walks the enum's name table, so a stat added there shows up in the dump without a change
    // here. Unlike "level" above, these values are passed on without adding 1.
    for (const auto& stat : game::EnumNames<game::PlayerStat>::Entries())
        levelsOfStats[std::string(stat.name)] = game::PlayerStatSingleton::Instance().GetStatLevel(stat.value);
    out["statLevels"] = levelsOfStats;
    return out;
}

// A scene without a circle makes the whole section null. "diameter" is the current size and
// "targetDiameter" the one it is heading for, so the two can differ while "animating" is true.
// "savedDiameter" comes from a static function and not from this object.
engine::Json CircleSection() {
    game::CircleLandController* circle = game::CircleLandController::Instance();
    if (circle == nullptr) return nullptr;
    return engine::Json{{"diameter", circle->currentDiameter},
                        {"targetDiameter", circle->Diameter},
                        {"maxDiameter", circle->currentMaxDiameter},
                        {"savedDiameter", game::CircleLandController::SavedDiameter()},
                        {"animating", circle->IsAnimating}};
}

// The three blocks are independent, and each adds its keys only if its controller exists. `out`
// starts as null and turns into an object at the first key, so with none of the three the section
// is null, not {}.
engine::Json CameraSection() {
    engine::Json out;
    if (game::CameraController* rig = game::CameraController::Instance()) {
        out["rig"] = PointJson(rig->transform()->position());
        out["size"] = rig->GetSize();
        out["dragging"] = rig->dragging;
        // Inverted like the player's "control": true means that the camera accepts input.
        out["inputs"] = !rig->disableInputs;
    }
    if (game::CameraHighlightController* highlight = game::CameraHighlightController::Instance()) {
        out["highlighting"] = highlight->IsAnimating();
        // Number of highlights waiting in the queue; "highlighting" tells separately whether one
        // is running.
        out["queued"] = highlight->queueHighlightable.size();
    }
    if (game::DialogPanelController* dialog = game::DialogPanelController::Instance()) {
        // With no dialogue under way this is null, yet the page, busy, opening and typed values
        // below are still written. Check this key before giving them a meaning.
        out["dialogue"] = dialog->CurrentDialog != nullptr ? engine::Json(dialog->CurrentDialog->Id) : engine::Json(nullptr);
        out["dialoguePage"] = dialog->index;
        out["dialogueBusy"] = dialog->IsActive();
        out["dialogueOpening"] = dialog->isAnimating;
        out["dialogueTyped"] = dialog->visibleCharacterCount;
        // What the player reads, so a console user knows when to tap on.
        if (dialog->CurrentDialog != nullptr && dialog->Description) out["dialogueText"] = dialog->Description->visibleText();
    }
    return out;
}

// The open panels (level-up, feature unlock, ...), in opening order, then the dialogs
// on screen (messages, questions, the consent screen): while one is open the camp waits
// for a tap on it ("buttons" shows where).
engine::Json PanelsSection() {
    // Starts as an array, so with nothing open the section is [] and its length can be used
    // without a null check.
    engine::Json out = engine::Json::array();
    for (game::IGamePanelController* panel : game::SceneCache::Instance().ActivePanels()) {
        // A cast across from the panel interface to the component side of the same object, which
        // is where the name comes from. A panel that is no component is still listed, as
        // "(panel)", so the count and the opening order hold.
        const auto* component = dynamic_cast<const engine::Component*>(panel);
        out.push_back(component != nullptr ? component->gameObject()->name() : "(panel)");
    }
    // Dialogs go after the panels in the same flat list, with nothing to mark which kind an entry
    // is.
    for (const ShownDialog& dialog : ShownDialogs()) out.push_back(dialog.name);
    return out;
}

// Registers the four sections as a side effect of initialising a constant. The names given here
// are the keys a reader of the dump looks for, so renaming one changes the output.
[[maybe_unused]] const bool kSections = [] {
    RegisterStateSection("player", PlayerSection);
    RegisterStateSection("circle", CircleSection);
    RegisterStateSection("camera", CameraSection);
    RegisterStateSection("panels", PanelsSection);
    return true;
}();

} // namespace
} // namespace app
