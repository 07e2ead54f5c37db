/*
 * Builds the boss picture and the small text and cleanup helpers that the boss screens share.
 * BuildBossPortrait looks up the boss's prefab, spawns the camera rig, puts the model under it,
 * strips it of its fighting role, and then applies look, pose and framing. The caller owns the
 * returned rig and has to destroy it when its screen closes or rebuilds the portrait.
 */
#include "screens/boss/BossPortrait.h"

#include "camp/dinos/EliteDinoController.h"
#include "core/config/ConfigAssets.h"
#include "core/data/DataLoader.h"
#include "core/util/ConversionUtils.h"
#include "engine/anim/Animator.h"
#include "engine/object/LayerMask.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/Prefabs.h"
#include "fx/render/Dino3DCameraRenderSize.h"
#include "modes/boss/BossController.h"
#include "world/characters/HPController.h"
#include "world/characters/NPCController.h"
#include "world/enemies/NPCEnemyController.h"

namespace game {

std::string BossHealthText(int64_t current, int64_t total) {
    return ConversionUtils::ToAA(current, 2) + " / " + ConversionUtils::ToAA(total, 2);
}

std::string BossName(const std::string& bossId) { return DataLoader::Instance().GetLocalized("Dino.BossName." + bossId); }

// A widget may already be gone, so each reference is tested before the destroy; clearing the list
// afterwards makes a second call harmless.
void ClearRewardWidgets(std::vector<std::pair<engine::Ref<engine::GameObject>, std::string>>& widgets) {
    for (auto& [widget, id] : widgets)
        if (widget) engine::Destroy(widget.Get());
    widgets.clear();
}

engine::GameObject* BuildBossPortrait(const engine::PrefabRef& rig, const std::string& bossId, BossPortraitPose pose) {
    // An unknown boss leaves prefab null as well, so the single test below covers both a missing
    // entry and a missing prefab.
    const BossWaveDinoSpawnData* entry = BossController::BossEntry(bossId);
    const std::string* prefab = entry != nullptr ? PrefabConfig::FindPrefab(entry->Prefab) : nullptr;
    if (prefab == nullptr || rig.id.empty()) return nullptr;
    engine::GameObject* render =
        engine::Prefabs::Instantiate(rig.id, engine::Vector3(1000, 1000, 0), engine::Quaternion::identity());
    if (render == nullptr) return nullptr;
    engine::GameObject* model = engine::Prefabs::Instantiate(*prefab, render->transform());
    // The rig already exists at this point, so it is returned without a model and the caller can
    // still destroy it.
    if (model == nullptr) return render;
    // A picture, not a fighter: it neither thinks nor counts as an enemy in the world.
    if (auto* enemy = model->GetComponent<NPCEnemyController>()) enemy->SetEnabled(false);
    model->SetLayerRecursively(engine::LayerMask::NameToLayer("RenderTexture"));
    auto* elite = model->AddComponent<EliteDinoController>();
    elite->Setup("", -1.0f, false);
    BossController::ApplyCorruptedMaterial(*model);
    // Pose and camera framing both depend on the character's animator; a model without one keeps
    // its default stance, yet can still be scaled below.
    const NPCController* npc = model->GetComponent<NPCController>();
    engine::Animator* animator = npc != nullptr ? npc->Animator.Get() : nullptr;
    if (animator != nullptr) {
        if (pose == BossPortraitPose::Death) {
            // The trigger name comes from the model's own HPController, so each boss plays the
            // death it has in the fight.
            if (const HPController* hp = model->GetComponent<HPController>()) animator->SetTrigger(hp->DeathAnimationTrigger);
        } else {
            animator->SetBool("Prancing", true);
        }
        if (auto* size = animator->GetComponent<Dino3DCameraRenderSize>())
            if (auto* camera = render->GetComponentInChildren<engine::Camera>()) size->OffsetCamera(*camera, 2.0f);
    }
    // Both factors grow with the capsule's height: a height of 2 multiplies the scale by 0.4 and
    // lowers the model by 0.66 along its own up axis.
    if (pose == BossPortraitPose::PrancingScaled) {
        if (const auto* capsule = model->GetComponent<engine::CapsuleCollider>()) {
            const float h = capsule->height();
            engine::Transform* t = model->transform();
            t->SetLocalScale(t->localScale() * (0.2f * h));
            t->SetLocalPosition(t->localPosition() - t->up() * (0.33f * h));
        }
    }
    return render;
}

} // namespace game
