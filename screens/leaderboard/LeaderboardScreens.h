#pragma once
// The leaderboard's screens: the camp HUD button (time left, a badge once the
// period has ended), the panel (podium, ranked rows, the player's pinned row,
// the time left, a button that shows the arena building) and the end-of-period
// overlay that pays an egg by the player's final place.
//
// Every way in goes through LeaderboardPanelController::TryOpenLeaderboard: it
// settles an ended period (finished overlay, then a new period) or starts the
// first one (its dialogue) before the panel opens.
#include <cstdint>
#include <string>
#include <vector>

#include "core/data/AdventureRecords.h"
#include "core/data/GameEnums.h"
#include "engine/loop/Routine.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/scene/ContentRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/panels/GamePanelController.h"

namespace game {

/// One podium place: the score and the display name.
struct LeaderboardPodiumRank {
    engine::Ref<engine::Text> Score;
    engine::Ref<engine::Text> PlayerName;

    void Show(const LeaderboardProfile& profile, int32_t trophies) const;
};

/// One ranked row: "#N", the score and the display name; the pin marks the player's pinned row.
class LeaderboardRank : public engine::ComponentT<LeaderboardRank> {
public:
    engine::Ref<engine::Text> RankText;
    engine::Ref<engine::Text> ScoreText;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::GameObject> isPlayerPin;

    void Init(const game::LeaderboardProfile& profile, bool enablePlayerPin);
    const game::LeaderboardProfile& LeaderboardProfile() const { return profile_; }

private:
    game::LeaderboardProfile profile_;
};

class LeaderboardPanelController : public GamePanelController<LeaderboardPanelController> {
public:
    using PodiumRank = LeaderboardPodiumRank;

    std::string FirstTimeDialog;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Button> FindEventButton;
    engine::Ref<engine::Text> TimerText;
    std::vector<PodiumRank> PodiumRanks;
    engine::Ref<LeaderboardRank> PlayerPinnedRank;
    engine::PrefabRef LeaderboardRankPrefab;
    engine::Ref<engine::Transform> LeaderboardRankParent;

    /// The way in of every caller: settles an ended period or starts the first, then opens the panel.
    static void TryOpenLeaderboard();
    /// The podium, a row for every profile after it, and the player's pinned row.
    void BuildRanks();
    /// Closes the panel and flies the camera to the camp's arena building.
    void OnFindEvent();
    const std::vector<engine::Ref<LeaderboardRank>>& LeaderboardRanks() const { return ranks_; }

protected:
    void InitPanel() override;
    void DisplayInternal() override;
    void Update() override;

private:
    void RefreshTimer();

    std::vector<engine::Ref<LeaderboardRank>> ranks_;
    int32_t shownSeconds_ = -1;
};

class LeaderboardFinishedOverlayController : public GamePanelController<LeaderboardFinishedOverlayController> {
public:
    using PodiumRank = LeaderboardPodiumRank;

    /// The continue button (the name is the system's).
    engine::Ref<engine::Button> ContiueButton;
    std::vector<PodiumRank> PodiumRanks;
    engine::Ref<engine::Text> PlayerRank;
    engine::Ref<game::LeaderboardRank> LeaderboardRank;

    /// Starts the new period and pays the egg through the reward panel (kept until its
    /// Continue), whose continue opens the new period's leaderboard.
    void OnContinue();
    /// The egg earned by the standings read at the last opening.
    Rarity rarityReward() const { return rarityReward_; }
    /// The egg of a 0-based final place: the table's entry, its last for places beyond it.
    static Rarity RarityForRank(int32_t rank);

protected:
    void InitPanel() override;
    void DisplayInternal() override;

private:
    Rarity rarityReward_ = Rarity::Common;
    bool paid_ = true;
};

/// The camp HUD's leaderboard button, shown from UnlockLeaderboardAt on.
class LeaderboardHUD : public engine::ComponentT<LeaderboardHUD> {
public:
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::GameObject> Notif;
    engine::Ref<engine::GameObject> TimerContainer;
    engine::Ref<engine::Text> TimerText;

    static bool IsUnlocked();
    void Refresh();
    void RefreshNotif();
    void OnButtonPress();
    void OnLevelUp();
    void OnPause(bool pause);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static engine::Routine Begin(engine::Ref<LeaderboardHUD> self);

    bool started_ = false;
    bool listeningLevel_ = false;
    bool running_ = false;
    int32_t shownSeconds_ = -1;
};

} // namespace game
