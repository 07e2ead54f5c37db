/*
 * Shows or hides the building's unlockable containers according to the player's level, and tracks
 * whether the player stands in its trigger. Awake subscribes to level-ups and applies the current
 * state; each level-up checks again until the building is unlocked, after which the subscription
 * is dropped. listening_ records whether a subscription is still held, so it is removed just once.
 */
#include "modes/arena/LastManStandingBuildingController.h"

#include "core/ProcessLocal.h"
#include "core/config/GameConfig.h"
#include "economy/iap/IAPManager.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/tutorial/TutorialObjectIndicatorController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

namespace {
engine::Ref<LastManStandingBuildingController>& Latest() {
    static ProcessLocal<engine::Ref<LastManStandingBuildingController>> latest{
        "LastManStandingBuildingController::Instance"};
    return *latest;
}
} // namespace

LastManStandingBuildingController* LastManStandingBuildingController::Instance() { return Latest().Get(); }

void LastManStandingBuildingController::Awake() {
    HighlightableObject::Awake();
    Latest() = engine::Ref<LastManStandingBuildingController>(this);
    PlayerLevelXPController::Instance().onLevelUp.Add(this, &LastManStandingBuildingController::OnLevelUp);
    // Must be set before RefreshLock, which unsubscribes straight away if the level is already
    // high enough.
    listening_ = true;
    // Forced, so the containers are set even when isLocked_ already matches; not animated, so
    // loading the scene does not trigger the highlight.
    RefreshLock(true, false);
}

void LastManStandingBuildingController::RefreshLock(bool forceContainerRefresh, bool animate) {
    // Reaching the threshold unlocks: with 5 configured, level 4 is locked and level 5 is open.
    const bool locked = PlayerLevelXPController::Instance().level() < GameConfig::Current().UnlockLeaderboardAt;
    if (locked != isLocked_ || forceContainerRefresh) {
        isLocked_ = locked;
        for (const auto& container : UnlockedContainers)
            if (container) container->SetActive(!locked);
    }
    // While locked, the subscription stays so that a later level-up can unlock.
    if (locked) return;
    if (animate) {
        if (CameraHighlightController* highlight = CameraHighlightController::Instance())
            highlight->Highlight(this, 1.0f);
        TutorialObjectIndicatorController::Point(gameObject());
    }
    if (listening_) {
        PlayerLevelXPController::Instance().onLevelUp.Remove(this, &LastManStandingBuildingController::OnLevelUp);
        listening_ = false;
    }
}

void LastManStandingBuildingController::OnLevelUp() { RefreshLock(false, true); }

void LastManStandingBuildingController::OnDestroy() {
    // The HasInstance test avoids reaching for the level controller during teardown when it no
    // longer exists.
    if (listening_ && PlayerLevelXPController::HasInstance())
        PlayerLevelXPController::Instance().onLevelUp.Remove(this, &LastManStandingBuildingController::OnLevelUp);
    listening_ = false;
    HighlightableObject::OnDestroy();
}

void LastManStandingBuildingController::OnTriggerEnter(engine::Collider& other) {
    // Until purchases are initialised an entry is ignored entirely: the flag stays unset and the
    // indicator stays up.
    if (!IAPManager::IAPInitialized() || other.GetComponent<PlayerController>() == nullptr) return;
    isPlayerInside_ = true;
    TutorialObjectIndicatorController::Unpoint(gameObject());
}

void LastManStandingBuildingController::OnTriggerExit(engine::Collider& other) {
    // Has no purchase check, so leaving clears the flag in any case.
    if (other.GetComponent<PlayerController>() != nullptr) isPlayerInside_ = false;
}

STONECLAW_COMPONENT_BASE(LastManStandingBuildingController, HighlightableObject, FIELD(UnlockedContainers));

} // namespace game
