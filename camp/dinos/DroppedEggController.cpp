/*
 * Sets how an egg is paid for and turns its hatching into dinosaur stacks. OnHatch builds the
 * reward and passes it to the listening panel, or grants it directly when nobody listens. Both
 * ways end in the onContinue callback, which runs OnHatchRewarded to leave a possible copy and
 * destroy the egg.
 */
#include "camp/dinos/DroppedEggController.h"

#include <algorithm>

#include "camp/dinos/DinoInventoryController.h"
#include "camp/tasks/TaskController.h"
#include "core/ProcessLocal.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "economy/ads/AdsUtils.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/util/Random.h"
#include "ui/widgets/ContextUIAttacher.h"

namespace game {

DroppedEggController::OnHatchReward& DroppedEggController::onHatchReward() {
    static ProcessLocal<OnHatchReward> event{"DroppedEggController::onHatchReward"};
    return *event;
}

std::string DroppedEggController::EggTemplateId(const std::string& dinoId) {
    const DinoData* data = DataLoader::Instance().GetDinoData(dinoId);
    return "egg_" + std::to_string(data != nullptr ? static_cast<int>(data->rarity) : 0);
}

void DroppedEggController::Initialize(const std::string& dinoId, int32_t count, bool isFree, bool isSpawningDoubles) {
    DinoId = dinoId;
    Count = count;
    IsSpawningDoubles = isSpawningDoubles;
    const float v = engine::Random::Range(0.0f, 1.0f);
    const bool vip = AdsUtils::IsVIPFreeRVAvailable(kVIPGroup);
    // The gem chance is tested first, so it also overrides a free egg or a VIP: with a chance of
    // 0.1, a draw of 0.05 gives HC even when isFree is set, while 0.5 gives Free.
    if (v < GameConfig::Current().ChanceToSpawnHCEgg) {
        PurchaseMethod = game::PurchaseMethod::HC;
    } else if (isFree || vip) {
        PurchaseMethod = game::PurchaseMethod::Free;
    } else {
        PurchaseMethod = game::PurchaseMethod::RV;
    }
}

void DroppedEggController::OnHatch() {
    if (!IsAlive() || hatched_ || DinoId.empty()) return;
    if (DataLoader::Instance().GetDinoData(DinoId) == nullptr) return;
    // Set only after the checks, so a refused call doesn't use up the egg, while a second call
    // during the reward does nothing.
    hatched_ = true;
    if (auto* attacher = GetComponent<ContextUIAttacher>()) attacher->DeattachContextUI();
    HatchReward reward;
    reward.rewards.push_back(RewardMap{DinoId, std::max(Count, int32_t{1})});
    reward.chestId = EggTemplateId(DinoId);
    // The callback may run much later, so it holds a Ref and does nothing if the egg is gone by
    // then.
    engine::Ref<DroppedEggController> self(this);
    reward.onContinue = [self] {
        if (self) self->OnHatchRewarded();
    };
    if (onHatchReward().Count() > 0) {
        // With a listener the egg adds no stacks itself.
        onHatchReward().Invoke(reward);
    } else {
        // No reward panel in this scene: the stacks are granted at once.
        for (const RewardMap& r : reward.rewards) DinoInventoryController::Instance().Add(r.id, r.amount);
        reward.onContinue();
    }
    TaskController::Instance().Track(TaskType::Hatch, 1, std::nullopt);
}

void DroppedEggController::OnHatchRewarded() {
    if (!IsAlive()) return;
    DinoDataInstance* owned = DinoInventoryController::Instance().Get(DinoId);
    // A copy is left only while the dinosaur still needs stacks; a kind not owned yet qualifies.
    if (IsSpawningDoubles && (owned == nullptr || owned->IsAllowedToDrop())) {
        const std::string id = EggTemplateId(DinoId);
        if (engine::GameObject* clone =
                engine::Prefabs::Instantiate(id, transform()->position(), engine::Quaternion::identity())) {
            if (auto* egg = clone->GetComponent<DroppedEggController>()) {
                // Passing false for doubles ends the chain at one copy. The purchase method drawn
                // inside Initialize is replaced on the next line, so the order matters.
                egg->Initialize(DinoId, Count, false, false);
                egg->PurchaseMethod = game::PurchaseMethod::HC;
            }
            if (auto* attacher = clone->GetComponent<ContextUIAttacher>()) attacher->ContextUIId = kCloneWidgetId;
            GameUtils::AnimateSpawn(clone);
        }
    }
    // Comes last because the copy takes its position from this egg; it runs whether or not a copy
    // was made.
    engine::Destroy(gameObject());
}

STONECLAW_COMPONENT(DroppedEggController, FIELD(DinoId), FIELD(Count), FIELD(IsSpawningDoubles));

} // namespace game
