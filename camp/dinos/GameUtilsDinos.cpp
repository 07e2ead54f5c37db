// The GameUtils members that read the dinosaur inventory: the rarity of the
// player's progress and the random kind the player may still get stacks of.
#include <vector>

#include "camp/dinos/DinoInventoryController.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "engine/util/Random.h"

namespace game {

// Walks the kinds in table order and judges a rarity group when a kind of another rarity follows
// it, so the table has to keep equal rarities together, in rising order. If the counted kinds of
// rarity 1 are all owned at max stage, the first kind of rarity 2 sets the result to 1. One
// unfinished kind leaves the result as it was.
int GameUtils::GetAverageRarityMount() {
    const DinoInventoryController& inventory = DinoInventoryController::Instance();
    int group = 0, counted = 0, completed = 0, result = 0;
    for (const auto& entry : DataLoader::Instance().DinoData) {
        const DinoData& kind = entry.value;
        if (!kind.canHuntInMap) continue;
        const int rarity = static_cast<int>(kind.rarity);
        if (rarity == group) {
            ++counted;
            const DinoDataInstance* owned = inventory.Get(kind.id);
            if (owned != nullptr && owned->IsMaxStage()) ++completed;
            continue;
        }
        // The kind that opens the new group is itself neither counted nor completed.
        if (completed >= counted && rarity > result) result = rarity == 0 ? 0 : rarity - 1;
        group = rarity;
        counted = completed = 0;
    }
    return static_cast<int>(ClampRarity(result));
}

const DinoData* GameUtils::GetRandomDinoOfRarityWithUpgrades(Rarity rarity) {
    const DataLoader& data = DataLoader::Instance();
    const DinoInventoryController& inventory = DinoInventoryController::Instance();
    // A kind the player does not own yet passes as well as an owned one that may still drop.
    const auto mayDrop = [&inventory](const DinoData& kind) {
        DinoDataInstance* owned = inventory.Get(kind.id);
        return owned == nullptr || owned->IsAllowedToDrop();
    };
    std::vector<const DinoData*> candidates = data.GetDinoRarity(rarity, mayDrop);
    // Tries one rarity up, then two, with the same filter. The last resort, Legendary, is taken
    // unfiltered, so it can return a kind that mayDrop refuses.
    if (rarity != Rarity::Legendary && candidates.empty()) {
        const int r = static_cast<int>(rarity);
        candidates = data.GetDinoRarity(ClampRarity(r + 1), mayDrop);
        if (candidates.empty()) candidates = data.GetDinoRarity(ClampRarity(r + 2), mayDrop);
        if (candidates.empty()) candidates = data.GetDinoRarity(Rarity::Legendary);
    }
    if (!candidates.empty()) return engine::Random::Pick(candidates);
    // Reached when no list had a kind, including a Legendary request that found none.
    return data.GetDinoData(GameConfig::DefaultDino);
}

} // namespace game
