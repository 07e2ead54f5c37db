/*
 * Sells a boost pickup's effect for a video or for gems from a widget over the pickup.
 * UpdateContextUI shows the offer while the player is in reach, a button starts the payment, and
 * its callback ends in Grant, which activates the boost and destroys the pickup. The two
 * subclasses supply the reach test, the boost and the names used for the payment.
 */
#include "ui/widgets/BoostContextUI.h"

#include "core/config/GameConfig.h"
#include "core/session/PlayerData.h"
#include "economy/chests/ChestBootSpawnController.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/widgets/PayToAct.h"
#include "world/player/PlayerController.h"

namespace game {

STONECLAW_COMPONENT_BASE(BoostContextUI, ContextUI, FIELD(RVButton), FIELD(HCButton), FIELD(HCCost));
STONECLAW_COMPONENT_BASE(AttackBoostContextUI, BoostContextUI);
STONECLAW_COMPONENT_BASE(HarvestBoostContextUI, BoostContextUI);

// May run again on the same widget: the grant flag is cleared each time, but the click handlers
// are added once, or one click would pay twice. The container starts hidden so that its first
// showing passes through the button choice in UpdateContextUI.
void BoostContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                           const ContextUIMap& entry) {
    ContextUI::Setup(attachedObject, pivotObject, entry);
    granted_ = false;
    if (!registered_) {
        registered_ = true;
        if (RVButton) RVButton->onClick.Add(this, &BoostContextUI::OnRV);
        if (HCButton) HCButton->onClick.Add(this, &BoostContextUI::OnHC);
    }
    if (HCCost) HCCost->SetText(std::to_string(GameConfig::Current().RVBoostHCCost));
    if (Container) Container->SetActive(false);
}

void BoostContextUI::UpdateContextUI() {
    ContextUI::UpdateContextUI();
    if (!IsAlive()) return;
    const bool show = Attached() && PlayerInReach() && !WorldAnimating();
    // The rest runs on a change only, so the choice between video and gems is made as the widget
    // appears and holds until it next appears.
    if (!Container || Container->activeSelf() == show) return;
    Container->SetActive(show);
    if (!show) return;
    const bool video = pay_to_act::OffersVideo();
    if (RVButton) RVButton->gameObject()->SetActive(video);
    if (HCButton) HCButton->gameObject()->SetActive(!video);
}

void BoostContextUI::OnRV() {
    if (!CanGrant()) return;
    engine::Ref<BoostContextUI> self(this);
    engine::Ref<engine::GameObject> pickup = Attached();
    pay_to_act::Video(Placement(), [self, pickup] {
        // A video that ends after the pickup went (or the widget moved on) grants nothing.
        if (self && pickup && self->Attached() == pickup.Get()) self->Grant();
    });
}

void BoostContextUI::OnHC() {
    if (!CanGrant()) return;
    // The answer may come after the widget has gone, so the callback holds a Ref and tests it.
    engine::Ref<BoostContextUI> self(this);
    pay_to_act::Gems(GameConfig::Current().RVBoostHCCost, AnalyticsName(), [self] {
        if (!self) return;
        self->Grant();
        PlayerData::Save();
    });
}

// Checks again because things may have changed since the click. The flag is set before the boost,
// so a second answer grants nothing.
void BoostContextUI::Grant() {
    if (!CanGrant()) return;
    granted_ = true;
    ActivateBoost();
    engine::Destroy(Attached());
}

bool AttackBoostContextUI::PlayerInReach() const {
    const PlayerController* player = PlayerController::Instance();
    if (player == nullptr || !Attached()) return false;
    const engine::Vector3 d = player->transform()->position() - Attached()->transform()->position();
    // Compares squared ground distance: offsets of 2 and 1.5 give 6.25, in reach; 2 and 2 give 8,
    // out of reach.
    return d.x * d.x + d.z * d.z < 7.0f;
}

void AttackBoostContextUI::ActivateBoost() const { ChestBootSpawnController::ActivateAttack(-1.0f); }

bool HarvestBoostContextUI::PlayerInReach() const { return PlayerController::IsNearby(Attached(), 1.0f); }

void HarvestBoostContextUI::ActivateBoost() const { ChestBootSpawnController::ActivateHarvest(-1.0f); }

} // namespace game
