/*
 * Runs a daily ladder of video-claimed rewards and the HUD button that opens it. Progress lives in
 * the Database as one claimed flag per rung plus the day the flags belong to, so both classes work
 * out their state from those keys and hold no copy. A press on a rung goes through WatchRV to the
 * rewarded ad, then OnRVComplete writes the flag, shows the reward, redraws the rungs and raises
 * onRewardComplete, which refreshes the HUD button. Old flags are dropped when the panel is
 * displayed, not when the day changes, so until then the HUD has to ask IsDailyReset as well as
 * the flags.
 */
#include "screens/offers/DailyDevScreens.h"

#include <algorithm>

#include "camp/dinos/DinoInventoryController.h"
#include "core/StaticScriptable.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "core/save/Database.h"
#include "core/scene/SceneAttachment.h"
#include "core/util/Utils.h"
#include "economy/ads/AdsUtils.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Clock.h"
#include "engine/util/Format.h"
#include "engine/util/Random.h"
#include "screens/rewards/RewardPanelController.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/stats/PlayerStatSingleton.h"

namespace game {
namespace {

// Accepts an unset reference, and calls SetActive only on a real change, so repeated refreshes do
// not toggle objects that are already right.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

} // namespace

// ---- the panel ----

Rarity DailyDevPanelController::Reward::GetRarity(int32_t averageDinoRarity) const {
    // The sum is capped, raised to MinRarity if it falls below, then clamped to the enum's range.
    // With an offset of 2, an average of 1 gives 3; with an offset of 1 and a MinRarity of value
    // 2, an average of 0 gives 1 and so returns MinRarity.
    const int32_t count = static_cast<int32_t>(GameConfig::Current().RarityInfo.size());
    const int32_t r = std::min(averageDinoRarity + RarityOffset, count);
    if (r < static_cast<int32_t>(MinRarity)) return MinRarity;
    return static_cast<Rarity>(std::clamp(r, 0, static_cast<int32_t>(Rarity::Legendary)));
}

// A missing key reads as unclaimed, which is why removing the keys is enough to restart the
// ladder.
bool DailyDevPanelController::IsClaimed(size_t index) { return Database::Instance().GetData(RewardKey(index), false); }

bool DailyDevPanelController::IsAvailable(size_t index) const {
    // The range check comes first because the index is also used to build a key. Index 0 has no
    // rung before it, and testing for it first keeps index - 1 from wrapping around. With rungs 0
    // and 1 claimed, rung 2 is the available one.
    if (index >= Rewards.size() || IsClaimed(index)) return false;
    return index == 0 || IsClaimed(index - 1);
}

bool DailyDevPanelController::AreAllCompleted() const {
    // An empty ladder counts as completed, so the HUD button then depends on IsDailyReset alone.
    for (size_t i = 0; i < Rewards.size(); ++i)
        if (!IsClaimed(i)) return false;
    return true;
}

bool DailyDevPanelController::IsDailyReset() {
    // The default of -1 matches no day of the month, so a player with no stored day gets a fresh
    // ladder.
    return Database::Instance().GetData(kDayKey, int32_t{-1}) != engine::Clock::Now().Day();
}

int32_t DailyDevPanelController::MeatAmount() {
    // Without a config the floor is 100. With a floor of 100, a multiplier result of 340 gives 340
    // meat and one of 60 gives 100.
    auto config = StaticScriptable<game::GameConfig>::Instance();
    const int32_t minMeat = config ? config->NoAdsMinMeat : 100;
    return std::max(minMeat, PlayerStatSingleton::Instance().GetMeatMultiplier(1.0f));
}

std::vector<RewardMap> DailyDevPanelController::GetReward(Rarity rarity, bool ignoreDino) {
    // Meat is the first entry in either mode; the preview in RefreshDailyRewards stops here, so it
    // neither draws nor reveals a dinosaur.
    std::vector<RewardMap> rewards{{"meat", MeatAmount()}};
    if (ignoreDino) return rewards;
    const DataLoader& data = DataLoader::Instance();
    // Keeps kinds the player does not own yet, and owned ones that may still drop.
    std::vector<const DinoData*> kinds = data.GetDinoRarity(rarity, [](const DinoData& dino) {
        DinoDataInstance* owned = DinoInventoryController::Instance().Get(dino.id);
        return owned == nullptr || owned->IsAllowedToDrop();
    });
    // When no kind of this rarity can drop, the draw falls back to the whole rarity, and after
    // that to a fixed id, so a claim still yields a dinosaur entry.
    if (kinds.empty()) kinds = data.GetDinoRarity(rarity);
    const std::string id =
        kinds.empty() ? std::string("dino_c_0")
                      : kinds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(kinds.size())))]->id;
    rewards.push_back({id, 1});
    return rewards;
}

void DailyDevPanelController::InitPanel() {
    GamePanelController::InitPanel();
    if (CloseButton) {
        // Removing this panel's handler before adding it keeps one handler per button if the panel
        // is initialised again.
        CloseButton->onClick.Remove(this);
        CloseButton->onClick.Add(this, [this] { Close(); });
    }
    for (size_t i = 0; i < Rewards.size(); ++i)
        if (Rewards[i].RVButton) {
            Rewards[i].RVButton->onClick.Remove(this);
            // The rung is captured by its index, so Rewards must keep its order once the buttons
            // are wired.
            Rewards[i].RVButton->onClick.Add(this, [this, i] { WatchRV(i); });
        }
}

void DailyDevPanelController::DisplayInternal() {
    GamePanelController::DisplayInternal();
    // The reset has to come before RefreshDailyRewards, which reads the same keys; in the other
    // order yesterday's claims would be drawn. Storing today's day makes IsDailyReset false, so
    // opening the panel again today keeps the claims.
    if (IsDailyReset()) {
        Database& db = Database::Instance();
        for (size_t i = 0; i < Rewards.size(); ++i) db.RemoveData(RewardKey(i));
        db.SetData(kDayKey, engine::Clock::Now().Day(), true);
    }
    RefreshDailyRewards();
}

void DailyDevPanelController::RefreshDailyRewards() {
    // Redraws the whole ladder from the stored flags, so it can be called after any change to
    // them. The average is read once, so the rungs are coloured from the same value.
    const int32_t average = GameUtils::GetAverageRarityMount();
    size_t claimedCount = 0;
    for (size_t i = 0; i < Rewards.size(); ++i) {
        Reward& rung = Rewards[i];
        const bool claimed = IsClaimed(i);
        const bool available = IsAvailable(i);
        const RarityInfo& info = GameConfig::Current().GetRarityInfo(rung.GetRarity(average));
        Show(rung.ActiveContainer, !claimed);
        Show(rung.CompleteContainer, claimed);
        if (rung.Backing) rung.Backing->sprite = info.BackingSprite;
        if (rung.HeaderBacking) rung.HeaderBacking->SetColor(info.BackingColor);
        for (const auto& egg : rung.EggImages)
            if (egg) egg->sprite = info.EggSprite;
        if (claimed) ++claimedCount;
        // A rung is in one of three states: claimed, available (dot shown) or waiting (lock
        // shown).
        Show(rung.Lock, !claimed && !available);
        Show(rung.Notif, available);
        // The old widgets are removed before the list is rebuilt, since this runs on each display
        // and each claim and they would otherwise pile up under RewardParent. Resetting
        // RewardResults drops the references to them.
        for (auto& [widget, id] : rung.RewardResults.SpawnRewardComponents)
            if (widget) {
                widget->SetActive(false);
                engine::Destroy(widget.Get());
            }
        rung.RewardResults = {};
        // Common is a placeholder here: with ignoreDino set, GetReward returns before it looks at
        // the rarity.
        if (RewardController && rung.RewardParent)
            rung.RewardResults = RewardController->BuildRewardList(GetReward(Rarity::Common, true),
                                                                   rung.RewardParent.Get(), false, {}, {});
    }
    if (RVCounter) RVCounter->SetText(engine::Format("{0} / {1}", claimedCount, Rewards.size()));
    if (CompletedState) Show(CompletedState, claimedCount == Rewards.size());
}

void DailyDevPanelController::WatchRV(size_t index) {
    if (index >= Rewards.size()) return;
    if (!IsAvailable(index)) {
        // Claimed already, or the rung before it still waits: say so, play nothing.
        if (!IsClaimed(index))
            Utils::DisplayOverlayFloatingText(DataLoader::Instance().GetLocalized("UI.Label.InactiveOffer"),
                                              "floating_text");
        return;
    }
    // The ad can finish after the panel is destroyed, so the callback holds a Ref and tests it
    // instead of using a bare this.
    engine::Ref<DailyDevPanelController> self(this);
    AdsUtils::ShowRewardedAd(
        kPlacement,
        [self, index] {
            if (self) self->OnRVComplete(index);
        },
        nullptr, true);
}

void DailyDevPanelController::OnRVComplete(size_t index) {
    // Checked again because the ladder may have changed while the video played. The rarity is also
    // worked out now, so it follows the player's mounts at the moment of the claim.
    if (!IsAvailable(index)) return;
    const Rarity rarity = Rewards[index].GetRarity(GameUtils::GetAverageRarityMount());
    // Claimed before the reward shows, so a second answer of the same video grants nothing.
    Database::Instance().SetData(RewardKey(index), true, true);
    if (RewardPanelController* panel = RewardPanelController::Instance())
        panel->Reward(GetReward(rarity, false), true, nullptr, 0.0f, false, "default");
    RefreshDailyRewards();
    onRewardComplete.Invoke();
}

// ---- the HUD button ----

int32_t DailyDevHUD::UnlockLevel() {
    // Without a config the button unlocks at level 14.
    auto config = StaticScriptable<GameConfig>::Instance();
    return config ? config->UnlockDailyDevAt : 14;
}

void DailyDevHUD::Start() { StartCoroutine(StartRoutine(engine::Ref<DailyDevHUD>(this))); }

// Static, with the Ref passed by value, so the coroutine keeps its own handle and can tell after
// the wait whether the HUD still exists. The button and dot stay hidden until the level has been
// checked on the next frame.
engine::Routine DailyDevHUD::StartRoutine(engine::Ref<DailyDevHUD> self) {
    if (self->Button) {
        self->Button->gameObject()->SetActive(false);
        self->Button->onClick.Remove(self.Get(), &DailyDevHUD::OnButtonPress);
        self->Button->onClick.Add(self.Get(), &DailyDevHUD::OnButtonPress);
    }
    Show(self->Notif, false);
    co_await engine::Wait::NextFrame();
    if (!self) co_return;
    // Below the unlock level the button waits for OnLevelUp. The flags set here and below record
    // which subscriptions were made, and OnDestroy undoes just those.
    if (PlayerLevelXPController::Instance().level() < UnlockLevel()) {
        if (self->Button) self->Button->gameObject()->SetActive(false);
        PlayerLevelXPController::Instance().onLevelUp.Add(self.Get(), &DailyDevHUD::OnLevelUp);
        self->levelSubscribed_ = true;
    } else {
        self->Refresh();
    }
    if (DailyDevPanelController* panel = DailyDevPanelController::Instance()) {
        panel->onRewardComplete.Add(self.Get(), &DailyDevHUD::Refresh);
        self->panelSubscribed_ = true;
    }
    SceneAttachment::ListenPause(self.Get(), &DailyDevHUD::OnPause);
    self->pauseSubscribed_ = true;
    self->started_ = true;
}

void DailyDevHUD::Refresh() {
    if (!gameObject()) return;
    const bool hasPanel = DailyDevPanelController::Instance() != nullptr;
    if (!hasPanel) {
        if (Button) Button->gameObject()->SetActive(false);
        Show(Notif, false);
        return;
    }
    const bool unlocked = PlayerLevelXPController::Instance().level() >= UnlockLevel();
    // IsDailyReset keeps the button visible on a new day: yesterday's flags may still say that
    // everything is claimed, and they are cleared only when the panel is displayed.
    const bool shown = unlocked && (!DailyDevPanelController::Instance()->AreAllCompleted() ||
                                    DailyDevPanelController::IsDailyReset());
    if (Button) Button->gameObject()->SetActive(shown);
    RefreshNotif();
}

void DailyDevHUD::RefreshNotif() {
    // Below the unlock level the dot is left as it is, which after StartRoutine means hidden.
    if (PlayerLevelXPController::Instance().level() >= UnlockLevel())
        Show(Notif, DailyDevPanelController::IsDailyReset());
}

void DailyDevHUD::OnPause(bool pause) {
    // On resume the day may have changed while the game was paused, so the button and dot are
    // worked out again.
    if (!pause) Refresh();
}

void DailyDevHUD::OnButtonPress() {
    if (DailyDevPanelController* panel = DailyDevPanelController::Instance()) panel->Display();
    Show(Notif, false);
}

void DailyDevHUD::OnLevelUp() {
    // Tested with less-than, so a jump past the unlock level still counts. Once reached, the
    // handler removes itself and the focus animation plays a single time.
    if (PlayerLevelXPController::Instance().level() < UnlockLevel()) return;
    if (Button) Button->gameObject()->SetActive(true);
    PlayerLevelXPController::Instance().onLevelUp.Remove(this, &DailyDevHUD::OnLevelUp);
    levelSubscribed_ = false;
    if (Button) GameUtils::FocusAnimateUI(Button->transform(), nullptr);
    RefreshNotif();
}

void DailyDevHUD::OnDestroy() {
    // The flags also cover a HUD destroyed before StartRoutine got past its wait, when nothing has
    // been subscribed yet.
    if (levelSubscribed_) PlayerLevelXPController::Instance().onLevelUp.Remove(this, &DailyDevHUD::OnLevelUp);
    if (panelSubscribed_ && DailyDevPanelController::HasInstance())
        if (DailyDevPanelController* panel = DailyDevPanelController::Instance())
            panel->onRewardComplete.Remove(this, &DailyDevHUD::Refresh);
    if (pauseSubscribed_ && SceneAttachment::HasInstance()) SceneAttachment::RemovePause(this, &DailyDevHUD::OnPause);
    levelSubscribed_ = panelSubscribed_ = pauseSubscribed_ = false;
}

STONECLAW_ENUM(Rarity, Common, Uncommon, Rare, Epic, Legendary);
// RewardResults is not listed: it is run-time state that RefreshDailyRewards rebuilds.
STONECLAW_RECORD(DailyDevPanelController::Reward, FIELD(MinRarity), FIELD(RarityOffset), FIELD(RewardParent),
                 FIELD(EggImages), FIELD(Backing), FIELD(HeaderBacking), FIELD(RVButton), FIELD(ActiveContainer),
                 FIELD(CompleteContainer), FIELD(Lock), FIELD(Notif));
STONECLAW_COMPONENT(DailyDevPanelController, FIELD(PanelHideBanner), FIELD(AnimationTime), FIELD(DisplayDelayTime),
                    FIELD(Container), FIELD(CloseButton), FIELD(Rewards), FIELD(RewardController),
                    FIELD(CompletedState), FIELD(RVCounter));
STONECLAW_COMPONENT(DailyDevHUD, FIELD(Button), FIELD(Notif));

} // namespace game
