#pragma once
// The screen that sells one perk (a page per perk, shown only for the perk on
// offer), and the perk buttons that open it. The offer also opens by itself at
// each level-up past the perk unlock level, for a random perk not bought yet.
#include <memory>
#include <string>
#include <vector>

#include "core/data/PerkData.h"
#include "engine/loop/Routine.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/panels/GamePanelController.h"

namespace game {

/// One perk's page of the offer screen.
struct PerkOfferContainer {
    /// The perk's asset id ("perk_bomb").
    std::string Perk;
    engine::Ref<engine::GameObject> Container;
    engine::Ref<engine::Button> PurchaseButton;
    /// Shown instead of the purchase button once the perk is bought.
    engine::Ref<engine::GameObject> ActiveButton;
    engine::Ref<engine::GameObject> InactiveContainer, ActiveContainer;
    engine::Ref<engine::Text> Description, Price;
};

class PerkOfferPanel : public GamePanelController<PerkOfferPanel> {
public:
    std::vector<PerkOfferContainer> PerkContainers;
    engine::Ref<engine::Button> CloseButton;
    /// The perk on offer now.
    std::shared_ptr<PerkData> Perk;

    using GamePanelController::Display;
    /// Offers `perk`; nothing without one.
    void Display(const std::shared_ptr<PerkData>& perk);
    /// Offers a random perk not bought yet (meteor, fire, poison, heal, stone skin); nothing when all are.
    void DisplayRandomUnboughtPerk();
    /// The perks a random offer picks from, in order.
    static std::vector<std::shared_ptr<PerkData>> UnboughtPerks();

protected:
    void InitPanel() override;
    void OnDestroy() override;
    void DisplayInternal() override;

private:
    void OnLevelUp();
    void OnPurchasePressed(size_t index);
    static engine::Routine OfferWhenFree(engine::Ref<PerkOfferPanel> self);
    bool subscribed_ = false;
};

/// A perk button: the bought or not-bought look, a dot at the level that unlocks perks.
class PerkComponent : public engine::ComponentT<PerkComponent> {
public:
    engine::Ref<engine::GameObject> ActiveContainer, InactiveContainer;
    engine::Ref<engine::GameObject> Notif;
    engine::Ref<engine::Button> Button;
    /// The perk's asset id.
    std::string Perk;

    /// The player's level (from 0) is at least GameConfig.UnlockPerksAt.
    static bool IsUnlocked();
    void RefreshUI();
    void OnClick();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnLevelUp();
    void OnPerkPurchased(PerkData&) { RefreshUI(); }
    std::shared_ptr<PerkData> perk_;
    bool levelSubscribed_ = false;
};

} // namespace game
