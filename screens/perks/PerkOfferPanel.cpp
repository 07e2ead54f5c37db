/*
 * Offers perks for gems on a panel and drives the perk buttons that open it. A button passes its
 * perk to Display, while a level-up above the unlock level waits for a quiet moment and offers a
 * random unbought one. Both routes store the perk before the panel is shown, because
 * DisplayInternal picks the matching container from it. Panel and buttons share the perk objects
 * of PerkController, whose IsActive decides between the bought and unbought looks.
 */
#include "screens/perks/PerkOfferPanel.h"

#include "core/config/GameConfig.h"
#include "core/scene/SceneCache.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Random.h"
#include "modes/perks/PerkController.h"
#include "world/combat/CombatRules.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

namespace {
// Unset references are ignored, so a container may omit parts.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}
} // namespace

// ---- the offer screen ----

void PerkOfferPanel::InitPanel() {
    // The index is captured by value; it must keep pointing at the same entry, so PerkContainers
    // should not be reordered afterwards.
    for (size_t i = 0; i < PerkContainers.size(); ++i) {
        if (PerkContainers[i].PurchaseButton)
            PerkContainers[i].PurchaseButton->onClick.Add(this, [this, i] { OnPurchasePressed(i); });
    }
    if (CloseButton) CloseButton->onClick.Add(this, [this] { Close(); });
    PlayerLevelXPController::Instance().onLevelUp.Add(this, &PerkOfferPanel::OnLevelUp);
    subscribed_ = true;
}

void PerkOfferPanel::OnDestroy() {
    GamePanelController::OnDestroy();
    // The flag covers a panel destroyed before InitPanel ran, and HasInstance avoids calling on
    // the level controller after it is gone.
    if (subscribed_ && PlayerLevelXPController::HasInstance())
        PlayerLevelXPController::Instance().onLevelUp.Remove(this, &PerkOfferPanel::OnLevelUp);
}

void PerkOfferPanel::OnPurchasePressed(size_t index) {
    // The panel closes after every press, bought or short of gems.
    if (auto perk = PerkController::Instance().GetPerkById(PerkContainers[index].Perk)) perk->Purchase();
    Close();
}

// Perk is set before Display() because DisplayInternal reads it. A null perk leaves the panel as
// it was.
void PerkOfferPanel::Display(const std::shared_ptr<PerkData>& perk) {
    if (!perk) return;
    Perk = perk;
    Display();
}

void PerkOfferPanel::DisplayInternal() {
    for (PerkOfferContainer& container : PerkContainers) {
        // Containers are matched by perk id; those of other perks are hidden and their contents
        // left untouched.
        const bool shown = Perk && container.Perk == Perk->id;
        Show(container.Container, shown);
        if (!shown) continue;
        const bool bought = Perk->IsActive();
        Show(container.ActiveContainer, bought);
        Show(container.ActiveButton, bought);
        if (container.PurchaseButton) Show(engine::Ref<engine::GameObject>(container.PurchaseButton->gameObject()), !bought);
        Show(container.InactiveContainer, !bought);
        if (container.Description) container.Description->SetText(Perk->GetOfferDescription());
        if (container.Price) container.Price->SetText(std::to_string(Perk->Cost));
    }
}

// Perks the controller does not return are skipped along with the active ones, so the list can be
// empty.
std::vector<std::shared_ptr<PerkData>> PerkOfferPanel::UnboughtPerks() {
    PerkController& perks = PerkController::Instance();
    const std::shared_ptr<PerkData> kinds[] = {perks.GetPerk<BombPerkData>(), perks.GetPerk<FirebreathPerkData>(),
                                               perks.GetPerk<PoisonPerkData>(), perks.GetPerk<HealPerkData>(),
                                               perks.GetPerk<StoneskinPerkData>()};
    std::vector<std::shared_ptr<PerkData>> candidates;
    for (const auto& perk : kinds)
        if (perk && !perk->IsActive()) candidates.push_back(perk);
    return candidates;
}

void PerkOfferPanel::DisplayRandomUnboughtPerk() {
    const auto candidates = UnboughtPerks();
    if (candidates.empty()) return;
    // The list size is passed as an upper bound that Range must leave out: 3 candidates give index
    // 0 to 2.
    Display(candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))]);
}

void PerkOfferPanel::OnLevelUp() {
    // The unlock level itself marks the perk buttons instead.
    if (PlayerLevelXPController::Instance().level() <= GameConfig::Current().UnlockPerksAt) return;
    // The routine gets a Ref because it may wait for many frames, during which the panel can be
    // destroyed.
    StartCoroutine(OfferWhenFree(engine::Ref<PerkOfferPanel>(this)));
}

engine::Routine PerkOfferPanel::OfferWhenFree(engine::Ref<PerkOfferPanel> self) {
    // Gives the screens of this level-up a frame to open before the loop looks for them.
    co_await engine::Wait::NextFrame();
    // The level-up and feature screens of the same level come first.
    while (combat::IsWorldAnimating() || SceneCache::Instance().IsAnyPanelOpen())
        co_await engine::Wait::NextFrame();
    // The candidates are gathered after the wait, so a perk bought meanwhile is not offered.
    if (self) self->DisplayRandomUnboughtPerk();
}

// ---- perk buttons ----

bool PerkComponent::IsUnlocked() {
    // Includes the unlock level itself: with UnlockPerksAt at 5, buttons work from level 5 and
    // random offers start at level 6.
    return PlayerLevelXPController::Instance().level() >= GameConfig::Current().UnlockPerksAt;
}

void PerkComponent::Awake() {
    perk_ = Perk.empty() ? nullptr : PerkController::Instance().GetPerkById(Perk);
    if (Button) Button->onClick.Add(this, &PerkComponent::OnClick);
    Show(Notif, false);
    // A button created after the unlock never listens for level-ups, so it gets no notification
    // mark from them.
    if (!IsUnlocked()) {
        PlayerLevelXPController::Instance().onLevelUp.Add(this, &PerkComponent::OnLevelUp);
        levelSubscribed_ = true;
    }
}

void PerkComponent::OnEnable() {
    RefreshUI();
    if (perk_) {
        // Removing first keeps a single subscription however often the button is enabled.
        perk_->onPerkPurchased.Remove(this, &PerkComponent::OnPerkPurchased);
        perk_->onPerkPurchased.Add(this, &PerkComponent::OnPerkPurchased);
    }
}

// Purchases made while the button is disabled are not heard; RefreshUI in OnEnable catches up with
// them.
void PerkComponent::OnDisable() {
    if (perk_) perk_->onPerkPurchased.Remove(this, &PerkComponent::OnPerkPurchased);
}

void PerkComponent::OnDestroy() {
    if (levelSubscribed_ && PlayerLevelXPController::HasInstance())
        PlayerLevelXPController::Instance().onLevelUp.Remove(this, &PerkComponent::OnLevelUp);
}

// A locked button hides both looks and the mark. Once unlocked, the mark is cleared only for a
// bought perk and otherwise stays as it was.
void PerkComponent::RefreshUI() {
    if (!IsUnlocked()) {
        Show(ActiveContainer, false);
        Show(InactiveContainer, false);
        Show(Notif, false);
        return;
    }
    const bool bought = perk_ && perk_->IsActive();
    Show(ActiveContainer, bought);
    Show(InactiveContainer, !bought);
    if (bought) Show(Notif, false);
}

void PerkComponent::OnClick() {
    if (!IsUnlocked()) return;
    if (PerkOfferPanel* panel = PerkOfferPanel::Instance(); panel != nullptr && perk_) panel->Display(perk_);
    // A press clears the mark even if no panel could be opened.
    Show(Notif, false);
}

void PerkComponent::OnLevelUp() {
    if (!IsUnlocked()) return;
    Show(Notif, true);
    // The mark is set once: after the first level-up that finds perks unlocked, the button stops
    // listening, and the cleared flag tells OnDestroy so.
    PlayerLevelXPController::Instance().onLevelUp.Remove(this, &PerkComponent::OnLevelUp);
    levelSubscribed_ = false;
}

STONECLAW_RECORD(PerkOfferContainer, FIELD(Perk), FIELD(Container), FIELD(PurchaseButton), FIELD(ActiveButton),
                 FIELD(InactiveContainer), FIELD(ActiveContainer), FIELD(Description), FIELD(Price));

// Perk is not listed since Display sets it at run time.
STONECLAW_COMPONENT(PerkOfferPanel, FIELD(PanelHideBanner), FIELD(AnimationTime), FIELD(DisplayDelayTime),
                    FIELD(Container), FIELD(PerkContainers), FIELD(CloseButton));
STONECLAW_COMPONENT(PerkComponent, FIELD(ActiveContainer), FIELD(InactiveContainer), FIELD(Notif), FIELD(Button),
                    FIELD(Perk));

} // namespace game
