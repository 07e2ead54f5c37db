/*
 * Fills in whatever an expedition still lacks: candidates when the list comes empty, a target when
 * none is named. Passing a saved list and target back in therefore gives the same dinosaurs again.
 * Chance enters in the rarity steps, the trimming and the pick of the target.
 */
#include "modes/expedition/ExpeditionDraw.h"

#include <algorithm>

#include "camp/dinos/DinoDataInstance.h"
#include "camp/dinos/DinoInventoryController.h"
#include "core/StaticScriptable.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "engine/util/Random.h"

namespace game {
namespace {

bool Huntable(const DinoData& row) {
    return row.canHuntInMap;
}

std::vector<const DinoData*> HuntableRows(Rarity rarity) {
    return DataLoader::Instance().GetDinoRarity(rarity, Huntable);
}

} // namespace

Rarity ExpeditionBaseRarity(bool onboarding, int stored) {
    if (onboarding) return Rarity::Common;
    return GameUtils::ClampRarity(std::min(stored, static_cast<int>(Rarity::Rare)));
}

ExpeditionDraw DrawExpedition(Rarity base, std::vector<std::string> list, std::string target,
                              bool onboarding) {
    const auto config = StaticScriptable<GameConfig>::Instance();
    const int maxDinos = config != nullptr ? config->MaxDinosaurInExpeditions : 5;
    Rarity listRarity = base;
    if (list.empty()) {
        std::vector<const DinoData*> found = HuntableRows(base);
        if (!onboarding) {
            // Range(0, 2) gives 0 or 1. A step that ends on base adds nothing, as its kinds are in
            // the list already.
            const Rarity up = GameUtils::ClampRarity(static_cast<int>(base) + engine::Random::Range(0, 2));
            if (up != base) {
                for (const DinoData* row : HuntableRows(up))
                    found.push_back(row);
                // The target's own step starts from here, so it can end two rarities above base.
                listRarity = up;
            }
        }
        for (const DinoData* row : found)
            list.push_back(row->id);
        // With 8 kinds and a limit of 5, three are removed; a limit of 0 or less empties the list.
        while (static_cast<int>(list.size()) > std::max(maxDinos, 0))
            list.erase(list.begin() + engine::Random::Range(0, static_cast<int>(list.size())));
    }
    if (target.empty()) {
        const Rarity targetRarity =
            onboarding ? base
                       : GameUtils::ClampRarity(static_cast<int>(listRarity) + engine::Random::Range(0, 2));
        std::vector<const DinoData*> pool;
        for (const DinoData* row : HuntableRows(targetRarity)) {
            DinoDataInstance* owned = DinoInventoryController::HasInstance()
                                          ? DinoInventoryController::Instance().Get(row->id)
                                          : nullptr;
            // A kind the player does not own yet is eligible; an owned one must still allow drops.
            if (owned == nullptr || owned->IsAllowedToDrop()) pool.push_back(row);
        }
        if (pool.empty()) pool = HuntableRows(targetRarity);
        if (pool.empty()) pool = HuntableRows(Rarity::Legendary);
        target =
            pool.empty() ? "dino_l_4" : pool[engine::Random::Range(0, static_cast<int>(pool.size()))]->id;
        if (auto it = std::find(list.begin(), list.end(), target); it != list.end()) list.erase(it);
    }
    ExpeditionDraw draw;
    draw.BaseRarity = base;
    // The rarity is read from the row, as a given or fallback target need not have the rolled one.
    // The lookup has to come before target is moved away.
    const DinoData* row = DataLoader::Instance().GetDinoData(target);
    draw.TargetRarity = row != nullptr ? row->rarity : Rarity::Common;
    draw.TargetDinoId = std::move(target);
    draw.PossibleDinoIds = std::move(list);
    return draw;
}

} // namespace game
