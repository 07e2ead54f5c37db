#pragma once
// The stat rows of a dinosaur: one row per stat (icon, value, optional name)
// and the six-row block the dinosaur panel and the upgrade panel show.
#include <string_view>

#include "core/data/GameEnums.h"
#include "core/data/DinoRecords.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class DinoStatLabel : public engine::ComponentT<DinoStatLabel> {
public:
    engine::Ref<engine::Image> StatIcon;
    /// May be absent.
    engine::Ref<engine::Text> StatName;
    engine::Ref<engine::Text> StatValue;

    void Init(const PlayerStatMap& playerStatMap, std::string_view absFormat);
    void Init(PlayerStat stat, float value, std::string_view absFormat);
    /// Greys the icon and its frame; a grey row may also lose its value ("---").
    void ToggleGrayscale(bool isGrey, bool removeValueIfGrey);
    /// The icon's parent image (the row's frame), or null.
    engine::Image* IconFrame() const;
};

class DinoStatLayout : public engine::ComponentT<DinoStatLayout> {
public:
    engine::Ref<DinoStatLabel> Damage;
    engine::Ref<DinoStatLabel> Hp;
    engine::Ref<DinoStatLabel> AttackSpeed;
    engine::Ref<DinoStatLabel> MovementSpeed;
    engine::Ref<DinoStatLabel> HarvestSpeed;
    engine::Ref<DinoStatLabel> HarvestRadius;

    /// The kind's adult stats plus the owned copy's unlocked upgrades.
    void DisplayDinoStats(std::string_view id);
    /// Stats below 0.01 show "---" in grey: the kind does not give them.
    void DisplayStats(float damage, float hp, float attackSpeed, float movementSpeed, float harvestSpeed,
                      float harvestRadius);
    /// The row of `stat`, or null.
    DinoStatLabel* GetStatLabel(PlayerStat stat) const;
};

/// The stat of an owned (or not owned) kind with its unlocked upgrades.
float UpgradedDinoStat(std::string_view id, PlayerStat stat);

} // namespace game
