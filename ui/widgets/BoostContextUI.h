#pragma once
// The widgets over the boost pickups: a rewarded video (or, for a VIP
// player, gems) grants the pickup's boost and takes the pickup away. The
// attack pickup's widget shows while the player is within √7 on the ground,
// the harvest pickup's while the player is near it.
#include <cstdint>

#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ContextUI.h"

namespace game {

class BoostContextUI : public engine::ComponentT<BoostContextUI, ContextUI> {
public:
    engine::Ref<engine::Button> RVButton;
    engine::Ref<engine::Button> HCButton;
    engine::Ref<engine::Text> HCCost;

    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) override;
    void UpdateContextUI() override;
    void OnRV();
    void OnHC();

    /// The pickup stands and has not been used: a payment may still be taken.
    bool CanGrant() const { return Attached() && !granted_; }

    virtual const char* Placement() const { return ""; }
    virtual const char* AnalyticsName() const { return ""; }

protected:
    /// Whether the player is close enough for the widget to show.
    virtual bool PlayerInReach() const { return false; }
    /// Adds the boost.
    virtual void ActivateBoost() const {}

private:
    void Grant();
    bool registered_ = false;
    bool granted_ = false;
};

class AttackBoostContextUI : public engine::ComponentT<AttackBoostContextUI, BoostContextUI> {
public:
    const char* Placement() const override { return "attack_boost"; }
    const char* AnalyticsName() const override { return "AttackBoost"; }

protected:
    bool PlayerInReach() const override;
    void ActivateBoost() const override;
};

class HarvestBoostContextUI : public engine::ComponentT<HarvestBoostContextUI, BoostContextUI> {
public:
    const char* Placement() const override { return "harvest_boost"; }
    const char* AnalyticsName() const override { return "HarvestBoost"; }

protected:
    bool PlayerInReach() const override;
    void ActivateBoost() const override;
};

} // namespace game
