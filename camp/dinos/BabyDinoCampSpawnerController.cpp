/*
 * Shows baby dinosaurs of the inventory as walking figures, up to a configured maximum. Awake
 * subscribes to inventory updates and spawns the first set; each update first drops entries that
 * no longer qualify, then runs the same spawn pass to fill the free places. The list pairs each
 * record with its figure, and the record pointer serves as identity.
 */
#include "camp/dinos/BabyDinoCampSpawnerController.h"

#include <algorithm>

#include "camp/dinos/BabyDinoCampController.h"
#include "camp/dinos/DinoInventoryController.h"
#include "core/config/ConfigAssets.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/util/Debug.h"
#include "world/dinos/DinoController.h"

namespace game {

// Stages 0 and 1 qualify, unless the record reports itself as max stage upgradable.
bool BabyDinoCampSpawnerController::IsBaby(const DinoDataInstance& record) {
    return record.stage <= 1 && !record.IsMaxStageUpgradable();
}

void BabyDinoCampSpawnerController::Awake() {
    // A negative result for an unknown layer name becomes layer 0.
    layer = std::max(0, engine::LayerMask::NameToLayer("Default"));
    DinoInventoryController::Instance().onUpdated.Add(this, &BabyDinoCampSpawnerController::OnDinoUpdated);
    subscribed_ = true;
    SpawnBabyDinos();
}

void BabyDinoCampSpawnerController::OnDestroy() {
    if (subscribed_) DinoInventoryController::Instance().onUpdated.Remove(this, &BabyDinoCampSpawnerController::OnDinoUpdated);
    subscribed_ = false;
}

// Counts figures that still exist, so it can be lower than the list size until the next update
// clears entries whose figure is gone.
int BabyDinoCampSpawnerController::Count() const {
    return static_cast<int>(std::count_if(babyDinoCampControllers.begin(), babyDinoCampControllers.end(),
                                          [](const auto& entry) { return static_cast<bool>(entry.second); }));
}

void BabyDinoCampSpawnerController::SpawnBabyDinos() {
    const int max = GameConfig::Current().MaxBabyDinoSpawnCount;
    for (const auto& entry : DinoInventoryController::Instance().GetAllDinos()) {
        // The limit is on list entries: with a maximum of 5 and 3 held, at most two more are
        // spawned.
        if (static_cast<int>(babyDinoCampControllers.size()) >= max) return;
        const std::shared_ptr<DinoDataInstance>& record = entry.second;
        if (!record || !IsBaby(*record)) continue;
        // Compares pointers, not contents, so two dinosaurs with equal data each get a figure.
        const bool shown = std::any_of(babyDinoCampControllers.begin(), babyDinoCampControllers.end(),
                                       [&](const auto& figure) { return figure.first == record; });
        if (!shown) SpawnBabyDinoInstance(record);
    }
}

void BabyDinoCampSpawnerController::SpawnBabyDinoInstance(const std::shared_ptr<DinoDataInstance>& record) {
    const DinoData* data = record ? record->Data() : nullptr;
    if (data == nullptr) return;
    // A kind without a figure template logs (FindPrefab) and walks nowhere rather than stop the camp.
    const std::string* chosen = PrefabConfig::FindPrefab(data->prefab);
    engine::GameObject* figure = chosen ? engine::Prefabs::Instantiate(*chosen, BabyDinoCampController::RandomCampPoint(),
                                                                       engine::Quaternion::identity())
                                        : nullptr;
    // Nothing is recorded on failure, so the next spawn pass tries this record again.
    if (figure == nullptr) return;
    DinoController* model = figure->GetComponent<DinoController>();
    if (model != nullptr) model->SetStage(record->stage, static_cast<int>(data->stages.size()), false);
    // A figure without a DinoController still gets its walker; only the stage setting is skipped.
    auto* walker = figure->AddComponent<BabyDinoCampController>();
    walker->Init(model, layer);
    babyDinoCampControllers.emplace_back(record, engine::Ref<BabyDinoCampController>(walker));
}

void BabyDinoCampSpawnerController::OnDinoUpdated() {
    std::erase_if(babyDinoCampControllers, [](const auto& entry) {
        if (!entry.second) return true; // the figure went another way
        if (entry.first && IsBaby(*entry.first)) return false;
        engine::Destroy(entry.second->gameObject());
        return true;
    });
    // Runs after the clean-up because entries count towards the limit: when the list is full and
    // one dinosaur outgrows its baby stage, its place can go to another in the same update.
    SpawnBabyDinos();
}

STONECLAW_COMPONENT(BabyDinoCampSpawnerController);

} // namespace game
