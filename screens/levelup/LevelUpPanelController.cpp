/*
 * Runs the level-up panel as one coroutine with input switched off. A level-up event leads to
 * Display and DisplayInternal, which starts Sequence; that drops in the level and title, lets each
 * eligible template spawn its cards in turn, and shows the continue button last. The cards collect
 * in a shared list that CloseInternal empties before it passes control to the feature overlay or
 * finalises the level-up itself.
 */
#include "screens/levelup/LevelUpPanelController.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <string>

#include "core/scene/SceneCache.h"
#include "core/util/Utils.h"
#include "engine/object/Lifetime.h"
#include "engine/render/Screen.h"
#include "engine/tween/TransformTweens.h"
#include "screens/levelup/FeatureUnlockOverlay.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

void LevelUpPanelController::AwakeSingleton() {
    GamePanelController<LevelUpPanelController>::AwakeSingleton();
    if (ContinueButton) ContinueButton->onClick.Add(this, [this] { Close(); });
    PlayerLevelXPController::Instance().onLevelUp.Add(this, &LevelUpPanelController::OnLevelUp);
    // Both marks start at the current level, so levels gained before this panel existed are not
    // presented again.
    finalizedLevel = PlayerLevelXPController::Instance().level();
    announcedLevel = finalizedLevel;
}

void LevelUpPanelController::OnDestroy() {
    // Checked first because the level controller may already be gone when the panel is torn down.
    if (PlayerLevelXPController::HasInstance()) {
        PlayerLevelXPController::Instance().onLevelUp.Remove(this, &LevelUpPanelController::OnLevelUp);
    }
    GamePanelController<LevelUpPanelController>::OnDestroy();
}

bool LevelUpPanelController::IsRegistered() const {
    for (const IGamePanelController* panel : SceneCache::Instance().ActivePanels()) {
        if (panel == this) return true;
    }
    return false;
}

void LevelUpPanelController::OnLevelUp() {
    // A second level-up in the same frame (or while shown) joins the running presentation:
    // its cards read the latest level, and the circle grows by every level on finalising.
    if (IsRegistered()) {
        if (LevelLabel) LevelLabel->SetText(std::to_string(PlayerLevelXPController::Instance().level() + 1));
        return;
    }
    Display();
}

void LevelUpPanelController::DisplayInternal() {
    // The label is one above the stored level: a stored 4 reads "5". OnLevelUp uses the same
    // offset.
    if (LevelLabel) LevelLabel->SetText(std::to_string(PlayerLevelXPController::Instance().level() + 1));
    // A sequence left from an earlier display would otherwise run alongside the new one and spawn
    // its cards twice.
    if (sequence_) StopCoroutine(sequence_);
    sequence_ = StartCoroutine(ShowSequence());
}

engine::Routine LevelUpPanelController::ShowSequence() { return Sequence(engine::Ref<LevelUpPanelController>(this)); }

// Static, with the panel passed as a Ref, because the panel can be destroyed while the routine is
// suspended. After each wait self is tested again before any member is touched.
engine::Routine LevelUpPanelController::Sequence(engine::Ref<LevelUpPanelController> self) {
    self->sequenceDone_ = false;
    Utils::SetInputState(false);
    if (self->ContinueButton) self->ContinueButton->gameObject()->SetActive(false);
    if (self->ComponentParent) self->ComponentParent->gameObject()->SetActive(false);

    // The rest positions are taken once: a containers' move still running would
    // otherwise become the new rest place, half a screen off.
    if (!self->restTaken_) {
        if (self->TitleContainer) self->titleRest_ = self->TitleContainer->position();
        if (self->LevelContainer) self->levelRest_ = self->LevelContainer->position();
        self->restTaken_ = true;
    }
    // Half the screen height: on a screen 1080 high both containers start 540 above their rest
    // places.
    const engine::Vector3 up{0.0f, static_cast<float>(engine::Screen::height()) / 2.0f, 0.0f};
    if (self->TitleContainer) {
        // A move still running from an earlier display would keep writing the position and fight
        // the new placement.
        engine::Tweens::KillTweensOf(self->TitleContainer.Get());
        self->TitleContainer->SetPosition(self->titleRest_ + up);
    }
    if (self->LevelContainer) {
        engine::Tweens::KillTweensOf(self->LevelContainer.Get());
        self->LevelContainer->SetPosition(self->levelRest_ + up);
        engine::Tweens::Move(*self->LevelContainer, self->levelRest_, 0.5f).SetEase(engine::Ease::OutBack);
    }

    co_await engine::Wait::Seconds(self->DisplayDelayTime);
    if (!self) co_return;
    if (self->TitleContainer) {
        engine::Tweens::Move(*self->TitleContainer, self->titleRest_, 0.3f).SetEase(engine::Ease::OutBack);
    }
    // The title needs 0.3 of these 0.5 seconds, so it has landed before the card area appears.
    co_await engine::Wait::Seconds(0.5);
    if (!self) co_return;
    if (self->ComponentParent) self->ComponentParent->gameObject()->SetActive(true);

    // Copied into the routine's own frame, so the loop stays valid if the panel or its list
    // changes during a card's wait.
    const std::vector<engine::Ref<LevelUpComponent>> templates = self->ComponentPrefabs;
    for (const engine::Ref<LevelUpComponent>& card : templates) {
        // Asked just before each template's turn, so a level gained during an earlier card counts
        // for the later ones.
        if (!card || !card->CanSpawn()) continue;
        co_await card->Spawn(self->ComponentParent, self->instantiatedComponents);
        if (!self) co_return;
    }
    if (self->ContinueButton) self->ContinueButton->gameObject()->SetActive(true);
    Utils::SetInputState(true);
    self->sequenceDone_ = true;
}

void LevelUpPanelController::CloseInternal() {
    if (sequence_) StopCoroutine(sequence_);
    sequence_ = {};
    for (const auto& card : *instantiatedComponents) {
        if (card) engine::Destroy(card->gameObject());
    }
    // The list object itself is kept, since cards of the next display register in it again.
    instantiatedComponents->clear();
    if (FeatureUnlockOverlay::IsDisplayable()) {
        if (FeatureUnlockOverlay* overlay = FeatureUnlockOverlay::Instance()) {
            overlay->Display();
            return;
        }
    }
    // Nothing to announce up to this level.
    announcedLevel = std::max(announcedLevel, PlayerLevelXPController::Instance().level());
    FeatureUnlockOverlay::FinalizeLevelUp();
}

STONECLAW_COMPONENT(LevelUpPanelController, FIELD(PanelHideBanner), FIELD(AnimationTime), FIELD(DisplayDelayTime),
                   FIELD(Container), FIELD(ComponentParent), FIELD(TitleContainer), FIELD(LevelContainer),
                   FIELD(LevelLabel), FIELD(ContinueButton), FIELD(ComponentPrefabs), FIELD(ComponentLimit));

} // namespace game
