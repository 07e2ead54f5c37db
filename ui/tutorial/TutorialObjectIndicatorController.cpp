/*
 * Keeps one ground arrow pointing from the player at the current target, which is the override if
 * set, else the entry of LookAtObjects at index. Start picks the first visible target, and
 * LateUpdate then hides, shows or turns the arrow and steps the index on when the target has gone.
 * Other systems set and drop the override through Point and Unpoint. The index only grows, so a
 * default target that was passed over is not visited again.
 */
#include "ui/tutorial/TutorialObjectIndicatorController.h"

#include <cmath>

#include "core/config/ConfigAssets.h"
#include "core/config/GameConfig.h"
#include "engine/object/Lifetime.h"
#include "engine/object/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "fx/effects/ArrowDirectionController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerController.h"

namespace game {

// An override whose object was destroyed counts as unset, so the list takes over again by itself.
// An index equal to the list's size means the list is used up.
engine::GameObject* TutorialObjectIndicatorController::CurrentTarget() const {
    if (OverrideLookAtObject) return OverrideLookAtObject.Get();
    if (index >= 0 && static_cast<size_t>(index) < LookAtObjects.size()) return LookAtObjects[static_cast<size_t>(index)].Get();
    return nullptr;
}

ArrowDirectionController* TutorialObjectIndicatorController::Arrow() const { return ArrowDirectionController_.Get(); }

bool TutorialObjectIndicatorController::ArrowShown() const {
    return ArrowDirectionController_ && ArrowDirectionController_->gameObject()->activeSelf();
}

// Without an override, a list of hidden, destroyed and visible objects moves index from 0 to 2 and
// shows the arrow there. When nothing is left the arrow is cleaned up.
void TutorialObjectIndicatorController::ShowArrowToObject() {
    while (static_cast<size_t>(index) < LookAtObjects.size() || CurrentTarget() != nullptr) {
        engine::GameObject* target = CurrentTarget();
        if (target != nullptr && target->activeInHierarchy()) {
            CreateOrShowArrow();
            return;
        }
        // Without this break, a hidden override with the list used up would keep the loop running
        // for ever.
        if (static_cast<size_t>(index) >= LookAtObjects.size()) break;
        ++index;
    }
    CleanupArrow();
}

// The arrow is made on first need and then reused. If the prefab is not found the ref stays empty,
// and a later call tries again.
void TutorialObjectIndicatorController::CreateOrShowArrow() {
    if (!ArrowDirectionController_) {
        engine::GameObject* original = PrefabConfig::GetPrefabTemplate(GameConfig::Current().ArrowIndicatorPrefab);
        if (original == nullptr) return;
        engine::GameObject* arrow = engine::Instantiate(original);
        ArrowDirectionController_ = engine::Ref<ArrowDirectionController>(arrow->GetComponent<ArrowDirectionController>());
        if (!ArrowDirectionController_) {
            // An instance without the arrow component could not be steered, so it is not left in
            // the scene.
            engine::Destroy(arrow);
            return;
        }
    }
    ArrowDirectionController_->gameObject()->SetActive(true);
}

void TutorialObjectIndicatorController::CleanupArrow() {
    if (ArrowDirectionController_) ArrowDirectionController_->Cleanup();
    ArrowDirectionController_ = {};
}

// There is one override slot: a later caller replaces the earlier one. The arrow is made here too,
// because it may have been cleaned up when the list ran out.
void TutorialObjectIndicatorController::SetLookAtObject(engine::GameObject* object) {
    if (!engine::Object::IsValid(object)) return;
    OverrideLookAtObject = engine::Ref<engine::GameObject>(object);
    CreateOrShowArrow();
}

// Comparing the object keeps one system from dropping a target that another has set since. The
// arrow itself is left to the next LateUpdate.
void TutorialObjectIndicatorController::ClearLookAtObject(engine::GameObject* object) {
    if (!OverrideLookAtObject || !engine::Object::IsValid(object)) return;
    if (OverrideLookAtObject.Get() == object) OverrideLookAtObject = {};
}

void TutorialObjectIndicatorController::Point(engine::GameObject* object) {
    if (auto* manager = Instance()) manager->SetLookAtObject(object);
}

void TutorialObjectIndicatorController::Unpoint(engine::GameObject* object) {
    if (auto* manager = Instance()) manager->ClearLookAtObject(object);
}

void TutorialObjectIndicatorController::LateUpdate() {
    PlayerController* player = PlayerController::Instance();
    if (!ArrowDirectionController_ || player == nullptr) return;
    engine::GameObject* arrow = ArrowDirectionController_->gameObject();
    const CameraHighlightController* highlight = CameraHighlightController::Instance();
    // The index is not touched here, so after the animation the arrow comes back to the same
    // target.
    if (CircleLandController::IsCircleAnimating() || (highlight != nullptr && highlight->IsAnimating())) {
        if (arrow->activeSelf()) arrow->SetActive(false);
        return;
    }
    engine::GameObject* target = CurrentTarget();
    bool wanted = false;
    if (target != nullptr && target->activeInHierarchy()) {
        wanted = true;
        if (!OverrideLookAtObject) {
            // A default target waits until the land circle takes it in.
            if (const CircleLandController* circle = CircleLandController::Instance()) {
                // Distance from the world origin on the ground, height ignored. With a diameter of
                // 20, a target at x 3, z 4 is 5 away and shows; one at x 6, z 8 is exactly 10 away
                // and waits.
                const engine::Vector3 p = target->transform()->position();
                wanted = std::sqrt(p.x * p.x + p.z * p.z) < circle->currentDiameter / 2.0f;
            }
        }
    } else {
        if (arrow->activeSelf()) arrow->SetActive(false);
        if (static_cast<size_t>(index) < LookAtObjects.size()) {
            ++index;
            ShowArrowToObject();
            // Raised after the step, so it carries the target finally chosen, or null when the
            // list has run out.
            onLookObjectChange.Invoke(CurrentTarget());
        }
        // ShowArrowToObject may have dropped the arrow, so the pointers fetched above must not be
        // used any more.
        return;
    }
    if (arrow->activeSelf() != wanted) arrow->SetActive(wanted);
    if (wanted) ArrowDirectionController_->UpdateArrow(player->transform()->position(), target->transform()->position());
}

STONECLAW_COMPONENT(TutorialObjectIndicatorController, FIELD(LookAtObjects));

} // namespace game
