#pragma once
// The health bar floating over a character: a fill that follows the health
// fraction and flashes a hit colour when health drops, a slower back fill
// trailing behind, the number, and an armour fill for characters carrying the
// armour perk. Variants add the elite's power, the kill reward of a herd
// member, and the player's power level.
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ContextUI.h"

namespace game {

class ArmorPerkEffector;
class HPController;
class PlayerStatController;

class HPBarContextUI : public engine::ComponentT<HPBarContextUI, ContextUI> {
public:
    // ---- scene-set ----
    engine::Ref<engine::Image> Fill;
    engine::Ref<engine::Image> FillBack;
    engine::Ref<engine::Text> HPText;
    engine::Color HitColor = engine::Color::white();
    bool ShownWhenNotFull = false;
    engine::Ref<engine::Image> Armor;

    // ---- run-time ----
    engine::Ref<game::HPController> HPController;
    engine::Ref<game::ArmorPerkEffector> ArmorPerkEffector;
    int32_t currentHP = 0;
    int32_t currentArmor = 0;
    engine::Color startColor = engine::Color::white();
    bool hasArmor = false;

    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) override;
    void UpdateContextUI() override;
    /// The container's own active flag, as for every widget; final, for UpdateVisible.
    bool IsVisible() const final { return Showing(Container); }

protected:
    void Awake() override;
};

/// Elite dinosaurs: the enemy's power beside the bar.
class HPBarEliteContextUI : public engine::ComponentT<HPBarEliteContextUI, HPBarContextUI> {
public:
    engine::Ref<engine::Text> PowerLabel;
    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) override;
};

/// Herd members: the meat and experience a kill gives.
class HPBarEnemyContextUI : public engine::ComponentT<HPBarEnemyContextUI, HPBarContextUI> {
public:
    engine::Ref<engine::Text> MeatRewardLabel;
    engine::Ref<engine::Text> XpRewardLabel;
    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) override;
};

/// The player: its power level beside the bar.
class PlayerPowerContextUI : public engine::ComponentT<PlayerPowerContextUI, HPBarContextUI> {
public:
    engine::Ref<engine::Text> PowerLevelLabel;
    engine::Ref<PlayerStatController> playerStats;
    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) override;
    void Cleanup() override;
    void RefreshPowerLevel();

protected:
    void OnDestroy() override;

private:
    void Unsubscribe();
};

} // namespace game
