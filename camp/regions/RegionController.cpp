/*
 * Keeps one region of land shut until the player's level is high enough, then stages its opening.
 * Awake sets the scene to the current lock state and listens for level-ups only while the region
 * is locked. A level-up starts a coroutine that waits for panels to close and then hands over to
 * the camera, or calls Highlight directly, and Highlight refreshes the scene with animation. The
 * level is read afresh at each check, so no lock flag has to be kept in step with it.
 */
#include "camp/regions/RegionController.h"

#include "core/data/DataLoader.h"
#include "core/scene/SceneCache.h"
#include "core/util/Utils.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "screens/results/ResultOverlays.h"
#include "world/anchor/CollisionListener.h"
#include "world/camera/CameraHighlightController.h"
#include "world/enemies/DinoGroupSpawnPoint.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

namespace {
int32_t PlayerLevel() { return PlayerLevelXPController::Instance().level(); }
} // namespace

void RegionController::Awake() {
    HighlightableObject::Awake();
    RefreshLock(false);
    if (!IsUnlocked()) Subscribe(true);
}

void RegionController::OnDestroy() { Subscribe(false); }

// The subscribed_ check makes repeated calls harmless: OnDestroy may unsubscribe again after
// Highlight already did.
void RegionController::Subscribe(bool on) {
    if (on == subscribed_) return;
    if (on) {
        PlayerLevelXPController::Instance().onLevelUp.Add(this, &RegionController::OnLevelUp);
    } else if (PlayerLevelXPController::HasInstance()) {
        PlayerLevelXPController::Instance().onLevelUp.Remove(this, &RegionController::OnLevelUp);
    }
    subscribed_ = on;
}

// Turns true the moment the level is reached, while walls and fog stay as they were until
// Highlight calls RefreshLock.
bool RegionController::IsUnlocked() const { return PlayerLevel() >= UnlockLevel; }

void RegionController::RefreshLock(bool isAnimated) {
    const bool locked = !IsUnlocked();
    for (const auto& wall : Colliders) {
        if (!wall) continue;
        if (wall->Collider) wall->Collider->SetEnabled(locked);
        // The wall holds a Ref instead of a bare this, so a bump after the region is destroyed
        // does nothing. The handler is assigned, not added, so repeated refreshes do not stack it.
        engine::Ref<RegionController> self(this);
        wall->OnCollision = [self](const engine::Collision& collision) {
            if (self) self->OnCollision(collision);
        };
    }
    if (engine::ParticleSystem* fog = Fog.Get()) {
        engine::GameObject* fogObject = fog->gameObject();
        if (!locked && isAnimated) {
            // Only emission stops here, letting the particles already in the air fade; the object
            // is switched off kFogOffSeconds later.
            fog->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
            engine::Ref<engine::GameObject> fogRef(fogObject);
            engine::Tweens::DelayedCall(kFogOffSeconds, [fogRef] {
                if (fogRef) fogRef->SetActive(false);
            }).SetTarget(fogObject);
        } else if (fogObject->activeSelf() != locked) {
            fogObject->SetActive(locked);
        }
    }
    for (const auto& point : SpawnPoints) {
        if (point) point->IsLocked = locked;
    }
    float delay = 0.0f;
    bool first = true;
    for (const auto& object : ShowAfterUnlock) {
        // Objects already in the right state are skipped and use up no delay. Three hidden objects
        // pop at 0, 0.1 and 0.2 seconds.
        if (!object || object->activeSelf() == !locked) continue;
        object->SetActive(!locked);
        if (!isAnimated) continue;
        engine::Transform& t = *object->transform();
        const engine::Vector3 rest = t.localScale();
        t.SetLocalScale(engine::Vector3::zero());
        if (!first) delay += kPopStep;
        first = false;
        engine::Tweens::Scale(t, rest, kPopSeconds).SetEase(engine::Ease::OutBack).SetDelay(delay);
    }
}

void RegionController::OnLevelUp() {
    StartCoroutine(HighlightAfterLevelUpPanel(engine::Ref<RegionController>(this)));
}

engine::Routine RegionController::HighlightAfterLevelUpPanel(engine::Ref<RegionController> self) {
    // One frame passes before the first check, giving a panel that answers the same level-up time
    // to open.
    co_await engine::Wait::NextFrame();
    while (self && SceneCache::Instance().IsAnyPanelOpen()) co_await engine::Wait::NextFrame();
    if (!self || self->highlightQueued_) co_return;
    // Reaching the level opens it, also when one grant jumps over it.
    if (PlayerLevel() < self->UnlockLevel) co_return;
    // Two quick level-ups start two coroutines; the first to get here sets the flag and the other
    // leaves.
    self->highlightQueued_ = true;
    if (CameraHighlightController* camera = CameraHighlightController::Instance()) {
        camera->Highlight(self.Get(), 1.0f);
    } else {
        self->Highlight();
    }
}

void RegionController::Highlight() {
    HighlightableObject::Highlight();
    RefreshLock(true);
    // Runs after RefreshLock, so Generate is called on points whose IsLocked is already false.
    for (const auto& point : SpawnPoints) {
        if (point) point->Generate();
    }
    Subscribe(false);
}

void RegionController::HighlightCompleted() {
    HighlightableObject::HighlightCompleted();
    if (RegionDiscoveredOverlayController* overlay = RegionDiscoveredOverlayController::Instance()) overlay->Display();
}

void RegionController::OnCollision(const engine::Collision& collision) {
    if (collision.collider == nullptr) return;
    if (collision.collider->gameObject()->GetComponent<PlayerController>() == nullptr) return;
    // Without a contact point the text appears at the position of the collider that hit the wall.
    const engine::Vector3 at = collision.contactCount() > 0 ? collision.GetContact(0).point
                                                             : collision.collider->transform()->position();
    Utils::DisplayFloatingText(UnlockText(), at, "floating_text", true);
}

std::string RegionController::UnlockText() const {
    // Levels count from 0 in code, so an UnlockLevel of 4 is shown as 5.
    const auto args = MakeLocArgs(UnlockLevel + 1);
    return DataLoader::Instance().GetLocalized("UI.Label.UnlocksAtDynamic", args);
}

STONECLAW_COMPONENT_BASE(RegionController, HighlightableObject, FIELD(UnlockLevel), FIELD(Fog), FIELD(Colliders),
                         FIELD(SpawnPoints), FIELD(ShowAfterUnlock));

} // namespace game
