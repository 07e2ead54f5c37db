/*
 * Draws the collection of dinosaur cards and runs the HUD button that opens it. The list builds
 * its cards from the data rows, one a frame; each card looks up its owned instance in the
 * inventory, draws itself from it and listens to its update event, so a change there leads back
 * into Refresh. While a growth runs, a coroutine on the card moves the timer and hands over to
 * Refresh at the end. The HUD button stays hidden below the level threshold and afterwards works
 * out its dot from the same inventory.
 */
#include "screens/dinos/DinoListPanelController.h"

#include "camp/dinos/DinoInventoryController.h"
#include "core/StaticScriptable.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "core/scene/SceneCache.h"
#include "core/util/ConversionUtils.h"
#include "engine/loop/Routine.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "modes/squad/PlayerSquadController.h"
#include "screens/dinos/DinoPanelController.h"
#include "screens/rewards/RewardDinoCards.h"
#include "world/camera/CameraHighlightController.h"
#include "world/config/WorldConfig.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/player/PlayerMountSwapper.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// Growth can start when the dinosaur is idle, below its last stage and holds at least the stage's
// cost: 10 stacks against a cost of 10 are enough, 9 are not. A stage without a row counts as no.
bool CanStartGrowth(const DinoDataInstance& dino) {
    // The HUD button asks this of every dinosaur each frame: the kind's row is looked up once.
    if (dino.IsGrowingStarted()) return false;
    const DinoData* data = dino.Data();
    if (dino.IsMaxStage(data)) return false;
    const DinoStageData* stage = data->GetStage(dino.stage);
    return stage != nullptr && dino.stacks >= stage->stackCost;
}

} // namespace

// ---- card ----

void DinoHolder::Init(const DinoData& data, int perspectiveIndex) {
    // Only the address is kept, so the row has to outlive the card or be swapped through
    // ReplaceData.
    data_ = &data;
    perspectiveIndex_ = perspectiveIndex;
    // A render texture already set on the icon is the pattern for the card's own one; otherwise it
    // is 256 by 256. Each card needs its own, or the portraits would be drawn over each other.
    const auto* like = DinoIcon ? dynamic_cast<const engine::RenderTexture*>(DinoIcon->texture.get()) : nullptr;
    const auto& texture = like != nullptr ? renderTexture_.Make(*like) : renderTexture_.Make(256, 256);
    if (DinoIcon) DinoIcon->texture = texture;
    // Forgetting the last portrait makes the next Refresh draw into the new texture, which holds
    // no picture yet.
    renderedDino_.clear();
    renderedStageIndex_ = -1;
    if (Button) {
        // Removing first keeps a repeated Init from leaving two handlers that would both answer
        // one tap.
        Button->onClick.Remove(this, &DinoHolder::OnTapped);
        Button->onClick.Add(this, &DinoHolder::OnTapped);
    }
    Render();
}

// Redraws the name and rarity only; portrait, progress and marks keep their last state until
// Refresh runs.
void DinoHolder::ReplaceData(const DinoData& data) {
    data_ = &data;
    Render();
}

void DinoHolder::Render() {
    if (data_ == nullptr) return;
    if (RarityBacking) RarityBacking->SetColor(WorldConfig()->GetRarityInfo(data_->rarity).BackingColor);
    if (DinoName) DinoName->SetText(DataLoader::Instance().GetLocalized(data_->name()));
}

// The stored pointer is followed only while the inventory still returns that same instance for the
// id, since a replaced one may no longer exist. HasInstance is asked first because this also runs
// from OnDestroy, when the inventory may already be gone.
void DinoHolder::Unsubscribe() {
    if (instance_ != nullptr && data_ != nullptr && DinoInventoryController::HasInstance() &&
        DinoInventoryController::Instance().Get(data_->id) == instance_)
        instance_->onUpdated.Remove(this, &DinoHolder::Refresh);
    instance_ = nullptr;
}

// A growth that has finished but is not collected yet does not count, so OnEnable starts no timer
// for it.
bool DinoHolder::Growing() const {
    return instance_ != nullptr && !instance_->IsMaxStage() && instance_->IsGrowingStarted() &&
           !instance_->IsGrowingComplete();
}

void DinoHolder::Refresh() {
    if (data_ == nullptr) return;
    // Dropping the old subscription before the new lookup leaves one listener on the current
    // instance, however often Refresh runs.
    Unsubscribe();
    DinoInventoryController& inventory = DinoInventoryController::Instance();
    instance_ = inventory.Get(data_->id);
    if (instance_ != nullptr) instance_->onUpdated.Add(this, &DinoHolder::Refresh);

    const bool locked = instance_ == nullptr;
    const bool last = !locked && instance_->IsMaxStage();
    const bool started = !locked && instance_->IsGrowingStarted();
    const bool done = !locked && instance_->IsGrowingComplete();
    const DinoStageData* stage = locked ? nullptr : data_->GetStage(instance_->stage);
    // A stage without a row costs 0, which the bar below shows as full.
    const int32_t cost = stage != nullptr ? stage->stackCost : 0;
    const bool enough = !locked && instance_->stacks >= cost;
    // With 4 stages a kind not owned uses 4, while owned stages run from 0 to 3. Gaining the
    // dinosaur therefore changes the number and brings a new portrait.
    const int pictureStage = locked ? static_cast<int>(data_->stages.size()) : instance_->stage;
    const bool mount = PlayerMountSwapper::Instance().CurrentMount() == data_->id;
    // The mount mark wins, so a card does not show both roles.
    const bool squad = !mount && last && PlayerSquadController::Instance().IsDinoInSquad(data_->id);

    if (DinoIcon) {
        DinoIcon->materialName = locked ? WorldConfig()->GreyscaleMaterial : std::string();
        DinoIcon->SetColor(locked ? engine::Color(0.4f, 0.4f, 0.4f, 1.0f) : engine::Color(1, 1, 1, 1));
    }
    if (DinoPower) DinoPower->SetText(std::to_string(locked ? data_->basePower : instance_->GetPower()));
    // Stack and growth updates also come through here, so the costly portrait is drawn only when
    // the kind or stage differs from the last one drawn.
    if (renderedDino_ != data_->id || renderedStageIndex_ != pictureStage) {
        RenderDinoPortrait(*data_, pictureStage, renderTexture_.texture());
        renderedDino_ = data_->id;
        renderedStageIndex_ = pictureStage;
        ++renderCount_;
    }
    // The old countdown ends here and is started again below only for a running growth, so two
    // coroutines do not write the same label.
    StopTicking();

    Show(TimerIconContainer, started);
    Show(EquippedContainer, mount);
    Show(SquadContainer, squad);
    Show(LockedContainer, locked);
    Show(NewContainer, inventory.IsNew(data_->id));
    // For an owned dinosaur below its last stage exactly one of these three holds; for a locked or
    // fully grown one none does.
    const bool collecting = !locked && !last && !started;
    const bool growing = !locked && !last && started && !done;
    const bool finished = !locked && !last && started && done;
    const bool showLabel = collecting || growing || finished || (last && !mount && !squad);
    if (ProgressBarLabel) {
        ProgressBarLabel->gameObject()->SetActive(showLabel);
        // A growing card gets no text here, because Tick writes its countdown.
        if (collecting) ProgressBarLabel->SetText(std::to_string(instance_->stacks) + " / " + std::to_string(cost));
        else if (finished) ProgressBarLabel->SetText(DataLoader::Instance().GetLocalized("UI.Label.Done"));
        else if (last && !mount && !squad)
            ProgressBarLabel->SetText(DataLoader::Instance().GetLocalized("UI.Label.Mount"));
    }
    // 12 stacks of 50 give 0.24; a cost of 0 fills the bar instead of dividing by zero.
    if (collecting && ProgressBarSlider)
        ProgressBarSlider->SetValue(cost > 0 ? static_cast<float>(instance_->stacks) / static_cast<float>(cost) : 1.0f);
    Show(ProgressBarContainer, (collecting && !enough) || growing);
    Show(ProgressBarCompleteContainer, (collecting && enough) || finished);
    // At the last stage the dot speaks of affordable upgrades, before it of a growth to start or
    // to collect.
    const bool notif = last ? GameUtils::CanSpendStacksOnUpgrades(instance_, data_) : (collecting && enough) || finished;
    Show(Notif, notif);
    // A card that is not active starts no timer; OnEnable does so once it is shown.
    if (growing && gameObject()->activeInHierarchy()) ticking_ = StartCoroutine(Tick());
}

// Moves the bar and countdown twice a second. With a stage of 100 seconds and 25 left the bar
// stands at 1 - 25 / 100 = 0.75; a missing or zero duration is replaced by 1 to keep the division
// valid.
engine::Routine DinoHolder::Tick() {
    while (true) {
        if (instance_ == nullptr || data_ == nullptr) co_return;
        const float remaining = static_cast<float>(instance_->GetRemainingDuration());
        const DinoStageData* stage = data_->GetStage(instance_->stage);
        const float duration = stage != nullptr && stage->duration > 0 ? static_cast<float>(stage->duration) : 1.0f;
        if (ProgressBarSlider) ProgressBarSlider->SetValue(1.0f - remaining / duration);
        if (ProgressBarLabel) ProgressBarLabel->SetText(ConversionUtils::ToDynamicTimer(remaining));
        if (remaining < 0) {
            // Refresh calls StopTicking, which would stop this very coroutine if the handle were
            // still set.
            ticking_ = {};
            Refresh();
            co_return;
        }
        co_await engine::Wait::Seconds(0.5f);
    }
}

void DinoHolder::StopTicking() {
    if (ticking_) StopCoroutine(ticking_);
    ticking_ = {};
}

// Makes up for OnDisable, which dropped the instance and the timer: it subscribes again and
// resumes a running countdown, but redraws no marks. Before Init there is no row and nothing
// happens.
void DinoHolder::OnEnable() {
    if (data_ == nullptr) return;
    if (instance_ == nullptr) {
        instance_ = DinoInventoryController::Instance().Get(data_->id);
        if (instance_ != nullptr) instance_->onUpdated.Add(this, &DinoHolder::Refresh);
    }
    if (Growing() && !ticking_) ticking_ = StartCoroutine(Tick());
}

void DinoHolder::OnDisable() {
    Unsubscribe();
    StopTicking();
}

void DinoHolder::OnDestroy() {
    Unsubscribe();
    renderTexture_.Release();
}

void DinoHolder::OnTapped() {
    if (data_ == nullptr) return;
    // A kind not owned would show where its eggs drop; that tour belongs to the camera's
    // egg-source highlight, which this card leaves alone when no source is active.
    if (!DinoInventoryController::Instance().Has(data_->id)) return;
    if (DinoPanelController* panel = DinoPanelController::Instance()) panel->Display(perspectiveIndex_, data_->id);
    // The panel's Display has cleared the mark in the inventory; hiding it here spares the card a
    // full Refresh.
    Show(NewContainer, false);
}

// ---- list ----

void DinoListPanelController::InitPanel() {
    if (CloseButton) CloseButton->onClick.Add(this, [this] { Close(); });
}

void DinoListPanelController::Start() { StartCoroutine(Build()); }

// Creating one card per frame spreads the cost of a long sheet, so the list can be opened while it
// is still incomplete.
engine::Routine DinoListPanelController::Build() {
    if (!HolderTemplate || !LayoutParent) co_return;
    const DataLoader& loader = DataLoader::Instance();
    for (const auto& entry : loader.DinoData) {
        engine::GameObject* card = engine::Prefabs::Instantiate(HolderTemplate.id, LayoutParent->transform());
        DinoHolder* holder = card != nullptr ? card->GetComponent<DinoHolder>() : nullptr;
        if (holder != nullptr) {
            holder->Init(entry.value, DinoPanelController::PlayerPerspective);
            holders_.emplace_back(holder);
            // DisplayInternal refreshes the cards that exist when the list opens; one that is
            // added later has to catch up here.
            if (IsOpen()) holder->Refresh();
        }
        co_await engine::Wait::NextFrame();
    }
}

void DinoListPanelController::DisplayInternal() {
    for (const auto& holder : holders_)
        if (holder) holder->Refresh();
    // The scroll is set a frame later, when the refreshed cards have had time to be laid out.
    StartCoroutine(ResetScrollNextFrame());
}

engine::Routine DinoListPanelController::ResetScrollNextFrame() {
    co_await engine::Wait::NextFrame();
    ResetScroll();
}

void DinoListPanelController::ResetScroll() {
    auto* rect = LayoutParent ? LayoutParent->GetComponent<engine::RectTransform>() : nullptr;
    if (rect != nullptr) rect->SetAnchoredPosition({rect->anchoredPosition().x, GetOffset()});
}

// Finds the first card whose mount mark is on, so the cards must have been refreshed before. With
// 200 units per row, card 10 lies in row 10 / 3 = 3 and gives 200 * (3 - 1.5) = 300. Rows 0 and 1
// are clamped to 0, and without a mount the index stays 0, the top.
float DinoListPanelController::GetOffset() const {
    size_t index = 0;
    for (size_t i = 0; i < holders_.size(); ++i)
        if (holders_[i] && holders_[i]->EquippedContainer && holders_[i]->EquippedContainer->activeSelf()) {
            index = i;
            break;
        }
    const int row = static_cast<int>(index / 3);
    const auto* grid = LayoutParent ? LayoutParent->GetComponent<engine::GridLayoutGroup>() : nullptr;
    const float rowHeight = grid != nullptr ? grid->cellSize.y + grid->spacing.y : 0.0f;
    return rowHeight * std::max(static_cast<float>(row) - 1.5f, 0.0f);
}

// This runs at close and not at display, so the cards can still show their new marks while the
// list is open.
void DinoListPanelController::CloseInternal() { DinoInventoryController::Instance().CleanNew(); }

// ---- HUD button ----

void DinoButtonHUD::Start() {
    if (Button)
        Button->onClick.Add(this, [] {
            if (DinoListPanelController* list = DinoListPanelController::Instance()) list->Display();
        });
    const std::shared_ptr<GameConfig> config = StaticScriptable<GameConfig>::Instance();
    // Without a loaded config the threshold comes from a default-constructed GameConfig.
    const int32_t threshold = config ? config->UnlockDinoManagementAt : GameConfig().UnlockDinoManagementAt;
    if (PlayerLevelXPController::Instance().level() >= threshold) {
        Unlock();
        return;
    }
    if (Button) Button->gameObject()->SetActive(false);
    Show(Notif, false);
    PlayerLevelXPController::Instance().onLevelUp.Add(this, &DinoButtonHUD::OnLevelUp);
}

// Meant to run once, from Start or from OnLevelUp, because each call adds the inventory listener.
void DinoButtonHUD::Unlock() {
    unlocked_ = true;
    if (Button) Button->gameObject()->SetActive(true);
    DinoInventoryController::Instance().onUpdated.Add(this, &DinoButtonHUD::RefreshNotif);
    RefreshNotif();
}

void DinoButtonHUD::OnLevelUp() {
    const std::shared_ptr<GameConfig> config = StaticScriptable<GameConfig>::Instance();
    const int32_t threshold = config ? config->UnlockDinoManagementAt : GameConfig().UnlockDinoManagementAt;
    // The level is compared and not counted, so a jump from 4 to 6 still passes a threshold of 5.
    if (unlocked_ || PlayerLevelXPController::Instance().level() < threshold) return;
    PlayerLevelXPController::Instance().onLevelUp.Remove(this, &DinoButtonHUD::OnLevelUp);
    Unlock();
}

// One dinosaur with a reason is enough, so the search stops at the first.
void DinoButtonHUD::RefreshNotif() {
    bool wanted = false;
    DinoInventoryController& inventory = DinoInventoryController::Instance();
    for (const auto& [id, dino] : inventory.GetAllDinos()) {
        if (!dino) continue;
        if (inventory.IsNew(id) || (dino->IsGrowingStarted() && dino->IsGrowingComplete()) || CanStartGrowth(*dino)) {
            wanted = true;
            break;
        }
    }
    Show(Notif, wanted);
}

// A growth can finish merely by time passing, so the dot is worked out each frame as well as on
// inventory updates. The work is skipped while the button is hidden, the camera highlight is
// animating or a panel is open.
void DinoButtonHUD::Update() {
    if (!unlocked_ || !Button || !Button->gameObject()->activeSelf()) return;
    const CameraHighlightController* highlight = CameraHighlightController::Instance();
    if ((highlight != nullptr && highlight->IsAnimating()) || SceneCache::Instance().IsAnyPanelOpen()) return;
    RefreshNotif();
}

// Both listeners are removed whether or not the level was ever reached; HasInstance covers a
// teardown in which the controllers have gone first.
void DinoButtonHUD::OnDestroy() {
    if (PlayerLevelXPController::HasInstance())
        PlayerLevelXPController::Instance().onLevelUp.Remove(this, &DinoButtonHUD::OnLevelUp);
    if (DinoInventoryController::HasInstance())
        DinoInventoryController::Instance().onUpdated.Remove(this, &DinoButtonHUD::RefreshNotif);
}

STONECLAW_COMPONENT(DinoHolder, FIELD(DinoIcon), FIELD(DinoName), FIELD(DinoPower), FIELD(RarityBacking),
                    FIELD(Button), FIELD(ProgressBarContainer), FIELD(ProgressBarCompleteContainer),
                    FIELD(TimerIconContainer), FIELD(EquippedContainer), FIELD(LockedContainer),
                    FIELD(NewContainer), FIELD(SquadContainer), FIELD(Notif), FIELD(ProgressBarLabel),
                    FIELD(ProgressBarSlider));
STONECLAW_COMPONENT(DinoListPanelController, FIELD(PanelHideBanner), FIELD(AnimationTime),
                    FIELD(DisplayDelayTime), FIELD(Container), FIELD(HolderTemplate), FIELD(LayoutParent),
                    FIELD(CloseButton));
STONECLAW_COMPONENT(DinoButtonHUD, FIELD(Button), FIELD(Notif));

} // namespace game
