/*
 * Shows one boss before the fight, with its health, power, portrait, rewards and ticket state, and
 * spends a ticket to enter. Display(bossId) stores the id that the rest of the panel reads, then
 * DisplayInternal fills the panel from BossController. While open, Update keeps the ticket state
 * and countdown current. OnLoadScene consumes the ticket and loads the scene, and closing destroys
 * the portrait.
 */
#include "screens/boss/BossEntrancePanelController.h"

#include "core/data/DataLoader.h"
#include "core/util/ConversionUtils.h"
#include "core/util/Shown.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Format.h"
#include "modes/boss/BossController.h"
#include "screens/boss/BossPortrait.h"

namespace game {

void BossEntrancePanelController::InitPanel() {
    if (EnterButton) EnterButton->onClick.Add(this, &BossEntrancePanelController::OnLoadScene);
    if (CloseButton) CloseButton->onClick.Add(this, [this] { Close(); });
}

void BossEntrancePanelController::Display(const std::string& bossId) {
    // An unknown id returns before id_ changes, so the panel keeps its previous boss. The id is
    // stored before Display because DisplayInternal reads it.
    if (DataLoader::Instance().GetBossData(bossId) == nullptr) return;
    id_ = bossId;
    Display();
}

void BossEntrancePanelController::DisplayInternal() {
    GamePanelController<BossEntrancePanelController>::DisplayInternal();
    entered_ = false;
    BossController& bosses = BossController::Instance();
    // Runs before RefreshTickeUI, so the ticket state shown is the refreshed one.
    bosses.RefreshTicketRegenTime();
    int32_t remaining = bosses.GetBossTotalProgress(id_);
    int32_t total = remaining;
    if (auto record = bosses.GetOngoingBossData(id_)) {
        // An ongoing fight stores damage done, not health left: 120 of 500 gives 380 remaining and
        // a slider at 0.76. Without a record both figures stay at the full total.
        remaining = record->TotalProgress - record->Progress;
        total = record->TotalProgress;
    }
    RefreshBossUI(remaining, total);
    RefreshTickeUI();
    // Qualified because the BossName label member hides the function of the same name.
    if (BossName) BossName->SetText(game::BossName(id_));
    if (PowerText) PowerText->SetText(std::to_string(bosses.GetBossPowerValue(id_)));
    // Displaying again without a close would otherwise leave the earlier portrait alive.
    if (render_) engine::Destroy(render_.Get());
    render_ = BuildBossPortrait(Dino3DRenderPrefab, id_, BossPortraitPose::Prancing);
    BuildRewards();
}

void BossEntrancePanelController::RefreshBossUI(int32_t currentHp, int32_t totalHp) {
    if (HPText) HPText->SetText(BossHealthText(currentHp, totalHp));
    // Set without notifying, so slider listeners do not take it for player input; a total of 0
    // gives an empty bar instead of a division by zero.
    if (HPSlider)
        HPSlider->SetValueWithoutNotify(totalHp != 0 ? static_cast<float>(currentHp) / static_cast<float>(totalHp) : 0.0f);
}

void BossEntrancePanelController::RefreshTickeUI() {
    const BossController& bosses = BossController::Instance();
    const bool held = bosses.HasTicket();
    // The right-hand 1 is fixed, so three tickets read "3/1".
    if (held && CurrentTicketText) CurrentTicketText->SetText(engine::Format("{0}/{1}", bosses.GetTicketAmounts(), 1));
    SetShown(TicketState, held);
    SetShown(NoTicketState, !held);
}

void BossEntrancePanelController::BuildRewards() {
    // Cleared first, so a boss without wave data does not keep the previous boss's rewards.
    ClearRewardWidgets(rewards_.SpawnRewardComponents);
    const BossWaveData* wave = BossController::BossWave(id_);
    if (wave != nullptr && RewardController && RewardParent)
        rewards_ = RewardController->BuildRewardList(wave->Reward, RewardParent->transform(), false, {}, {});
}

void BossEntrancePanelController::Update() {
    if (!IsOpen()) return;
    BossController& bosses = BossController::Instance();
    // Compared with the state after the refresh, so the ticket display is redrawn once, when a
    // ticket arrives. While one is held the countdown is skipped.
    const bool heldBefore = bosses.HasTicket();
    bosses.RefreshTicketRegenTime();
    if (bosses.HasTicket()) {
        if (!heldBefore) RefreshTickeUI();
        return;
    }
    if (TicketRegenTimer)
        TicketRegenTimer->SetText(DataLoader::Instance().GetLocalized(
            "UI.Label.AttemptsCooldown", MakeLocArgs(1, ConversionUtils::ToDynamicTimer(bosses.GetNextTicketRegenTime()))));
}

void BossEntrancePanelController::OnLoadScene() {
    // The panel stays open through the fade: a second tap must not spend a second ticket.
    if (!IsOpen() || entered_) return;
    // Stays set until the next DisplayInternal.
    entered_ = true;
    BossController& bosses = BossController::Instance();
    bosses.ConsumeTicket();
    bosses.LoadBossScene(id_);
}

void BossEntrancePanelController::CloseInternal() {
    GamePanelController<BossEntrancePanelController>::CloseInternal();
    if (render_) engine::Destroy(render_.Get());
    // Cleared so the next display does not destroy the same portrait again.
    render_ = nullptr;
}

STONECLAW_COMPONENT(BossEntrancePanelController, FIELD(PanelHideBanner), FIELD(Container), FIELD(NoTicketState),
                    FIELD(TicketState), FIELD(BossName), FIELD(Dino3DRenderPrefab), FIELD(CloseButton),
                    FIELD(EnterButton), FIELD(HPSlider), FIELD(HPText), FIELD(PowerText), FIELD(CurrentTicketText),
                    FIELD(TicketRegenTimer), FIELD(RewardController), FIELD(RewardParent));

} // namespace game
