/*
 * Carries a raid from the camp to the raid scene and back. The entrance panel leaves the chosen
 * tribe's id in SceneCache and loads the raid scene, where the counter and the win panel look the
 * tribe's row up again through that id. Both scene changes run behind the loading cover, and a
 * flag that DisplayInternal resets lets one opening start just one of them. Reward widgets belong
 * to the panel that had them built, which destroys them before it builds the next list.
 */
#include "screens/raids/EnemyTribeScreens.h"

#include <functional>
#include <memory>

#include "core/data/DataLoader.h"
#include "core/scene/LoadingScreen.h"
#include "core/scene/SceneCache.h"
#include "core/session/PlayerData.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Debug.h"
#include "modes/tribes/EnemyTribeSpawnerController.h"

namespace game {

namespace {
constexpr float kFadeSeconds = 0.4f;
constexpr float kFadeDelay = 2.0f;
constexpr const char* kNameKeyPrefix = "Enemy.TribeName.";

/// Runs `then` once the loading cover is up (at once without a cover).
void AfterCover(std::function<void()> then) {
    if (LoadingScreen* cover = LoadingScreen::Instance()) {
        cover->Fade(true, std::move(then), kFadeSeconds, kFadeDelay);
    } else {
        then();
    }
}

void DestroyWidgets(RewardControllerResults& results) {
    // An empty Ref is skipped, so a widget that is already gone does no harm here.
    for (auto& [widget, rewardId] : results.SpawnRewardComponents)
        if (widget) engine::Destroy(widget.Get());
    // Dropping the whole result means a second call finds nothing left to destroy.
    results = {};
}

// Null both when no tribe was handed over and when the sheet has no row for its id, so callers
// need a single check.
const EnemyTribeData* ActiveTribeRow() {
    const auto& active = SceneCache::Instance().ActiveEnemyTribe;
    return active ? DataLoader::Instance().GetEnemyTribeData(active->Id) : nullptr;
}
} // namespace

// ---- entrance panel ----

void EnemyTribeEntrancePanel::InitPanel() {
    if (EnterButton) EnterButton->onClick.Add(this, &EnemyTribeEntrancePanel::OnLoadScene);
    if (CloseButton) CloseButton->onClick.Add(this, [this] { Close(); });
}

void EnemyTribeEntrancePanel::Display(const std::string& id) {
    // Checked before id_ changes: after an unknown id the panel still holds the tribe it had.
    if (DataLoader::Instance().GetEnemyTribeData(id) == nullptr) {
        engine::Debug::LogWarning("EnemyTribeEntrancePanel: no enemy tribe \"" + id + "\"; nothing opens");
        return;
    }
    id_ = id;
    // DisplayInternal and BuildRewards read id_, so it has to be set before this call.
    Display();
}

void EnemyTribeEntrancePanel::DisplayInternal() {
    // Arms Enter again for this opening; OnLoadScene disarms it on the first tap.
    entered_ = false;
    const EnemyTribeData* tribe = DataLoader::Instance().GetEnemyTribeData(id_);
    if (VillagerCount) VillagerCount->SetText(std::to_string(tribe ? tribe->TotalUnits : 0));
    // The id is the end of the key: a tribe "wolf" would be looked up as "Enemy.TribeName.wolf".
    if (TribeName) TribeName->SetText(DataLoader::Instance().GetLocalized(kNameKeyPrefix + id_));
    BuildRewards();
}

void EnemyTribeEntrancePanel::BuildRewards() {
    // The old widgets go before the checks below, so the previous tribe's reward is not left
    // standing when no new list can be built.
    DestroyWidgets(results_);
    const EnemyTribeData* tribe = DataLoader::Instance().GetEnemyTribeData(id_);
    if (!tribe || !RewardController || !RewardParent) return;
    results_ = RewardController->BuildRewardList(tribe->Reward, RewardParent.Get(), false, {}, {});
}

void EnemyTribeEntrancePanel::OnLoadScene() {
    if (!IsOpen() || entered_) return;
    entered_ = true;
    // Copied because the callback runs after the fade and must not depend on this panel still
    // existing by then.
    const std::string id = id_;
    AfterCover([id] {
        auto active = std::make_shared<ActiveEnemyTribeData>();
        active->Id = id;
        // Has to be set before the load, since ActiveTribeRow in the raid scene reads it.
        SceneCache::Instance().ActiveEnemyTribe = active;
        engine::SceneManager::LoadScene("Tribe_Scene");
    });
}

// ---- raid counter ----

void EnemyTribeHUD::Start() {
    const EnemyTribeData* tribe = ActiveTribeRow();
    unitsToKill_ = tribe ? tribe->TotalUnits : 0;
}

void EnemyTribeHUD::Update() {
    const EnemyTribeSpawnerController* spawner = EnemyTribeSpawnerController::Instance();
    // With 12 villagers and 5 kills this shows 7; without a spawner no kills are counted.
    const int32_t left = unitsToKill_ - (spawner ? spawner->TotalKills : 0);
    // shown_ starts at -1, so a first count of 0 still differs and is written. Later frames touch
    // the text only when the count changes.
    if (left == shown_ || !EnemyCount) return;
    shown_ = left;
    EnemyCount->SetText(std::to_string(left));
}

// ---- win panel ----

void EnemyTribeWinPanel::AwakeSingleton() {
    GamePanelController::AwakeSingleton();
    if (ContinueButton) ContinueButton->onClick.Add(this, &EnemyTribeWinPanel::Continue);
}

void EnemyTribeWinPanel::DisplayInternal() {
    continued_ = false;
    // A rig left from an earlier display is removed first, or two would stand in the scene.
    if (render_) engine::Destroy(render_.Get());
    if (RenderPrefab)
        render_ = engine::Prefabs::Instantiate(RenderPrefab.id, engine::Vector3(1000, 1000, 0),
                                               engine::Quaternion::identity());
    DestroyWidgets(generatedRewards_);
    const EnemyTribeData* tribe = ActiveTribeRow();
    if (tribe && RewardController && RewardContainer)
        generatedRewards_ = RewardController->BuildRewardList(tribe->Reward, RewardContainer.Get(), false, {}, {});
}

void EnemyTribeWinPanel::CloseInternal() {
    if (render_) engine::Destroy(render_.Get());
    // Emptied so that render() gives null while the panel is closed.
    render_.Reset();
    DestroyWidgets(generatedRewards_);
}

void EnemyTribeWinPanel::Continue() {
    if (!IsOpen() || continued_) return;
    continued_ = true;
    // Captures nothing, so it does not need the panel to outlive the fade. Saving here, just
    // before the load, also takes in what changed during the fade.
    AfterCover([] {
        PlayerData::Save();
        engine::SceneManager::LoadScene("Game_Scene");
    });
}

STONECLAW_COMPONENT(EnemyTribeEntrancePanel, FIELD(PanelHideBanner), FIELD(AnimationTime), FIELD(DisplayDelayTime),
                    FIELD(Container), FIELD(CloseButton), FIELD(EnterButton), FIELD(VillagerCount), FIELD(TribeName),
                    FIELD(RewardController), FIELD(RewardParent));
STONECLAW_COMPONENT(EnemyTribeHUD, FIELD(EnemyCount));
STONECLAW_COMPONENT(EnemyTribeWinPanel, FIELD(PanelHideBanner), FIELD(AnimationTime), FIELD(DisplayDelayTime),
                    FIELD(Container), FIELD(RewardContainer), FIELD(RewardController), FIELD(ContinueButton),
                    FIELD(RenderPrefab));

} // namespace game
