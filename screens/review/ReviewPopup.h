#pragma once
// The panel that asks the player to rate the game in the store. It comes by
// itself at given levels (AppRatingAtLevel, then every AppRatingLevelInterval),
// waits until the screen is free, and sends the player to the store page on
// Review; after that it never comes by itself again.
#include <string>

#include "engine/loop/Routine.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "ui/panels/GamePanelController.h"

namespace game {

class ReviewPopup : public GamePanelController<ReviewPopup> {
public:
    /// Save key: the player has gone to the store page from the prompt.
    static constexpr const char* ReviewDisplayedKey = "review_displayed";

    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Button> ReviewButton;
    /// The store page's address; the setting "links.store_page" replaces it when set.
    std::string AndroidStoreLink;
    /// The other mobile platform's; never read.
    std::string IOSStoreLink;

    /// Unless the player has already gone to the store (or when forced), opens the prompt
    /// as soon as the screen is free.
    void TryReview(bool forced);
    void OnLevelUp();
    void OnReview();

    /// Whether `level` is a prompt level for the first level A and the interval N: A, A+N,
    /// A+2N ...; an interval below 1 prompts at A only.
    static bool IsPromptLevel(int level, int atLevel, int interval);
    /// The address Review opens.
    std::string StoreLink() const;
    /// A prompt waits for a free screen.
    bool IsWaiting() const { return waiting_; }

protected:
    void InitPanel() override;
    void OnDestroy() override;

private:
    static engine::Routine WaitAndOpen(engine::Ref<ReviewPopup> self);
    void Unsubscribe();
    bool waiting_ = false;
};

} // namespace game
