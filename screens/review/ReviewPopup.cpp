/*
 * Turns level-ups into a rating prompt that waits until the game is not paused. InitPanel listens
 * for level-ups unless the save says the player has already gone to the store; a prompt level then
 * leads through TryReview to the WaitAndOpen coroutine, which opens the panel. OnReview records
 * the visit and stops listening, while closing the panel without it leaves later prompt levels
 * active.
 */
#include "screens/review/ReviewPopup.h"

#include "core/save/Database.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/Platform.h"
#include "world/combat/CombatRules.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

void ReviewPopup::InitPanel() {
    if (CloseButton) CloseButton->onClick.Add(this, &ReviewPopup::Close);
    if (ReviewButton) ReviewButton->onClick.Add(this, &ReviewPopup::OnReview);
    if (!Database::Instance().GetData(ReviewDisplayedKey, false))
        PlayerLevelXPController::Instance().onLevelUp.Add(this, &ReviewPopup::OnLevelUp);
}

void ReviewPopup::OnDestroy() {
    Unsubscribe();
    GamePanelController::OnDestroy();
}

void ReviewPopup::Unsubscribe() {
    if (PlayerLevelXPController::HasInstance())
        PlayerLevelXPController::Instance().onLevelUp.Remove(this, &ReviewPopup::OnLevelUp);
}

bool ReviewPopup::IsPromptLevel(int level, int atLevel, int interval) {
    // With a first level of 5 and an interval of 10, level 15 prompts (10 % 10 is 0) and level 12
    // does not (7 % 10 is 7).
    if (level == atLevel) return true;
    // An interval below one would divide by nothing: the first level only.
    return interval >= 1 && level > atLevel && (level - atLevel) % interval == 0;
}

void ReviewPopup::OnLevelUp() {
    const auto& config = GameConfig::Current();
    if (IsPromptLevel(PlayerLevelXPController::Instance().level(), config.AppRatingAtLevel,
                      config.AppRatingLevelInterval))
        TryReview(false);
}

void ReviewPopup::TryReview(bool forced) {
    if (Database::Instance().GetData(ReviewDisplayedKey, false) && !forced) return;
    if (waiting_) return; // one prompt waits at a time
    StartCoroutine(WaitAndOpen(engine::Ref<ReviewPopup>(this)));
}

engine::Routine ReviewPopup::WaitAndOpen(engine::Ref<ReviewPopup> self) {
    self->waiting_ = true;
    // Gives other screens opened by the same level-up a frame to pause the game before the check.
    co_await engine::Wait::NextFrame();
    // The popup may be destroyed during a wait, so self is tested after each one before it is
    // used.
    while (self && combat::IsPaused())
        co_await engine::Wait::NextFrame();
    if (!self) co_return;
    self->waiting_ = false;
    self->Display();
}

std::string ReviewPopup::StoreLink() const {
    const std::string setting = platform::Services::Settings().Get("links.store_page");
    return setting.empty() ? AndroidStoreLink : setting;
}

void ReviewPopup::OnReview() {
    // Recorded before the link opens, since that may take the player out of the app.
    Database::Instance().SetData(ReviewDisplayedKey, true, true);
    Unsubscribe();
    const std::string link = StoreLink();
    if (!link.empty()) platform::Services::Links().OpenURL(link);
    Close();
}

STONECLAW_COMPONENT(ReviewPopup, FIELD(PanelHideBanner), FIELD(AnimationTime), FIELD(DisplayDelayTime),
                    FIELD(Container), FIELD(CloseButton), FIELD(ReviewButton), FIELD(AndroidStoreLink),
                    FIELD(IOSStoreLink));

} // namespace game
