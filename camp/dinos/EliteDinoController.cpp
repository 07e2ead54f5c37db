/*
 * Turns an enemy character into an elite by rewriting values on the components beside it, once, in
 * Start. Setup only stores its arguments, so it must run before Start to have an effect. Start
 * handles movement and looks, then attack, then health, and passes over a component that is
 * absent. It ends by subscribing to the health events, and OnDestroy undoes this through the Ref
 * kept in health_.
 */
#include "camp/dinos/EliteDinoController.h"

#include "camp/tribe/TribeTaskController.h"
#include "core/StaticScriptable.h"
#include "core/config/ConfigAssets.h"
#include "core/config/GameConfig.h"
#include "engine/anim/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "world/characters/HPController.h"
#include "world/characters/NPCController.h"
#include "world/enemies/NPCEnemyController.h"

namespace game {

void EliteDinoController::Setup(const std::string& dinoId, float multiplier, bool withVfx) {
    Id = dinoId;
    powerMultiplier = multiplier;
    addVfx = withVfx;
}

void EliteDinoController::Start() {
    applied_ = true;
    if (auto* npc = GetComponent<NPCController>()) {
        npc->MovementSpeed = MoveSpeed;
        npc->CannotKnockback = true;
        engine::Transform* model = npc->Animator ? npc->Animator->transform() : nullptr;
        if (addVfx && model != nullptr) {
            // The first child with a skinned mesh ends the loop, so the outline and the boost
            // effect are applied at most once. A model without such a child gets neither, but is
            // still scaled below.
            for (int i = 0; i < model->childCount(); ++i) {
                auto* skin = model->GetChild(i)->GetComponent<engine::SkinnedMeshRenderer>();
                if (skin == nullptr) continue;
                const std::string& outline = GameConfig::Current().DinoOutlineMaterial;
                if (!outline.empty()) skin->SetSharedMaterial(std::make_shared<engine::Material>(outline));
                if (auto effects = StaticScriptable<VFXConfig>::Instance()) {
                    if (engine::GameObject* boost = effects->TrySpawn(kBoostVFX, transform()->position()))
                        boost->transform()->SetParent(transform(), true);
                }
                break;
            }
        }
        if (model != nullptr) model->SetLocalScale(model->localScale() * ScaleMultiplier);
    }
    if (auto* enemy = GetComponent<NPCEnemyController>()) {
        // With a multiplier of 1.5, a damage of 10 becomes 15.
        if (powerMultiplier > 0.0f)
            enemy->Damage = engine::Mathf::RoundToInt(powerMultiplier * static_cast<float>(enemy->Damage));
        // A shorter delay means faster attacks: at the default 0.75 a delay of 2 becomes 1.5,
        // whatever powerMultiplier is.
        enemy->AttackDelay *= AttackSpeedMult;
    }
    HPController* health = GetComponent<HPController>();
    // Without health there is nothing to subscribe to; health_ stays empty and OnDestroy does
    // nothing.
    if (health == nullptr) return;
    if (powerMultiplier > 0.0f)
        health->OverrideHP(engine::Mathf::RoundToInt(powerMultiplier * static_cast<float>(health->HP)), true, true);
    health->onDeathDelegate.Add(this, &EliteDinoController::OnDeath);
    health->onBeingHit.Add(this, &EliteDinoController::OnBeingHit);
    health_ = health;
}

void EliteDinoController::OnDestroy() {
    if (!health_) return;
    health_->onDeathDelegate.Remove(this, &EliteDinoController::OnDeath);
    health_->onBeingHit.Remove(this, &EliteDinoController::OnBeingHit);
}

void EliteDinoController::OnBeingHit(HPController& hpController, int32_t damage, engine::GameObject* source) {
    (void)damage;
    (void)source;
    // Each hit sets the wait again, so health regeneration is put off while the hits keep coming.
    hpController.SetTimeToRegenerate(kHitRegenerateDelay);
}

void EliteDinoController::OnDeath(HPController& hpController, engine::GameObject* killer, bool fromDestroy) {
    (void)hpController;
    (void)killer;
    // A removal that is not a kill arrives with fromDestroy set and must not count as a hunt.
    if (!fromDestroy) TribeTaskController::Instance().Add(TribeTaskType::HuntElite, Id, 1);
}

STONECLAW_COMPONENT(EliteDinoController, FIELD(AttackSpeedMult), FIELD(MoveSpeed), FIELD(ScaleMultiplier), FIELD(Id),
                   FIELD_AS("powerMultiplier", powerMultiplier), FIELD_AS("addVfx", addVfx));

} // namespace game
