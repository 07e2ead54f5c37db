// The dinosaurs in every state dump: each owned kind (stage, stacks, growth left,
// unlocked upgrades, new mark, power), the camp's young figures, the egg nests and
// the dinosaur stands.
#include <algorithm>
#include <string>

#include "app/CommandTable.h"
#include "app/StateDump.h"
#include "camp/dinos/BabyDinoCampController.h"
#include "camp/dinos/BabyDinoCampSpawnerController.h"
#include "camp/dinos/DinoInventoryController.h"
#include "camp/dinos/EggNestController.h"
#include "camp/dinos/IAPDinoController.h"
#include "economy/iap/IAPManager.h"
#include "engine/object/Find.h"
#include "world/dinos/DinoController.h"

namespace app {
namespace {

// The owned list comes from the inventory, so it doesn't depend on what the scene holds. Stands,
// figures and nests come from objects found at the time of the call and are empty arrays when
// there are none.
engine::Json DinosSection() {
    engine::Json owned = engine::Json::array();
    auto& inventory = game::DinoInventoryController::Instance();
    for (const auto& [id, record] : inventory.GetAllDinos()) {
        // A record may have no data row; it is still listed, with a stage count of 0.
        const game::DinoData* data = record->Data();
        const int stages = data ? static_cast<int>(data->stages.size()) : 0;
        // Stages are stored from 0 and shown from 1, so stored stage 2 of a kind with 3 stages
        // reads as stage 3 of 3. growthLeft is 0 unless growth has started, and is held at 0 once
        // the time has run out, so a remaining -2.5 is written as 0.
        owned.push_back({{"id", id},
                         {"stage", record->stage + 1},
                         {"stages", stages},
                         {"stacks", record->stacks},
                         {"growing", record->IsGrowingStarted()},
                         {"growthLeft", record->IsGrowingStarted()
                                            ? std::max(0.0, record->GetRemainingDuration())
                                            : 0.0},
                         {"upgrades", record->upgrades},
                         {"new", inventory.IsNew(id)},
                         {"power", record->GetPower()}});
    }
    engine::Json stands = engine::Json::array();
    for (game::IAPDinoController* stand : engine::FindObjectsOfType<game::IAPDinoController>()) {
        // The unlock level is also stored from 0: a stored 4 is written as 5. The product id
        // doubles as the key for the localised price, so both describe the same pack.
        stands.push_back({{"name", stand->gameObject()->name()},
                          {"dino", stand->DinoId},
                          {"product", stand->IAPPackId},
                          {"unlockLevel", stand->UnlockAtLevel + 1},
                          {"unlocked", stand->IsUnlocked()},
                          {"playerInside", stand->IsPlayerInside()},
                          {"price", game::IAPManager::GetLocalizedPriceText(stand->IAPPackId)},
                          {"position", PointJson(stand->transform()->position())}});
    }
    engine::Json figures = engine::Json::array();
    for (game::BabyDinoCampSpawnerController* camp : engine::FindObjectsOfType<game::BabyDinoCampSpawnerController>()) {
        for (const auto& [record, figure] : camp->babyDinoCampControllers) {
            // An entry may lack its record or its figure, and both are read below, so such pairs
            // are skipped. The dump can therefore list fewer figures than the camp's map holds.
            if (!record || !figure) continue;
            figures.push_back({{"dino", record->id},
                               {"stage", record->stage + 1},
                               {"moving", figure->isMoving},
                               {"position", PointJson(figure->transform()->position())}});
        }
    }
    engine::Json nests = engine::Json::array();
    for (game::EggNestController* nest : engine::FindObjectsOfType<game::EggNestController>()) {
        // A nest without a store row is still listed, with price 0 and no rarities, so a price of
        // 0 alone doesn't prove that the nest is free.
        const game::StoreData* row = nest->StoreData();
        engine::Json rarities = engine::Json::array();
        if (row != nullptr)
            for (const game::RewardMap& drop : row->rarityDrop) rarities.push_back(drop.id);
        // The price is the row's hcPrice whichever way the nest is paid for, so a reader has to
        // check pay first: for a "video" nest the number is not what the player is asked for.
        nests.push_back({{"name", nest->gameObject()->name()},
                         {"id", nest->Id},
                         {"pay", nest->IsRV ? "video" : "gems"},
                         {"price", row != nullptr ? row->hcPrice : 0},
                         {"rarities", std::move(rarities)},
                         {"unlocked", nest->IsUnlocked()},
                         {"playerNearby", nest->IsPlayerNearby()},
                         {"position", PointJson(nest->transform()->position())}});
    }
    // The arrays are moved in because they can grow long and aren't used again. The two purchase
    // flags are global to the IAP manager and belong to no single stand.
    return {{"owned", std::move(owned)},
            {"figures", std::move(figures)},
            {"nests", std::move(nests)},
            {"stands", std::move(stands)},
            {"iapReady", game::IAPManager::IAPInitialized()},
            {"purchaseWaiting", game::IAPManager::IsPurchaseWaiting()}};
}

// The section is registered while this constant is initialised, before any dump is asked for at
// run time. Only the function is stored then; the game's singletons aren't touched until it is
// called.
[[maybe_unused]] const bool kSections = [] {
    RegisterStateSection("dinos", DinosSection);
    return true;
}();

} // namespace
} // namespace app
