/*
 * Turns a kind's stats, with the owned copy's unlocked upgrades counted in, into rows of icon,
 * name and value. The layout takes six values, finds the row for each, writes its text and greys
 * the rows whose value is practically zero. A row can also be filled by itself, as the upgrade
 * tree's nodes do with their bonus. The values are not kept here, so a caller has to display again
 * after an unlock.
 */
#include "screens/dinos/DinoStats.h"

#include "camp/dinos/DinoInventoryController.h"
#include "core/config/GameConfig.h"
#include "core/data/GameUtils.h"
#include "engine/scene/ComponentRegistry.h"
#include "world/config/WorldConfig.h"

namespace game {
namespace {

// Turning grey off clears the material name; it does not bring back a name the graphic had before.
// A null graphic is skipped, so a row without an icon or frame can pass through.
void SetMaterial(engine::Graphic* graphic, bool grey) {
    if (graphic == nullptr) return;
    graphic->materialName = grey ? WorldConfig()->GreyscaleMaterial : std::string();
}

} // namespace

float UpgradedDinoStat(std::string_view id, PlayerStat stat) {
    return GameUtils::GetUpgradedDinoStat(id, stat, [](std::string_view dinoId) {
        return DinoInventoryController::Instance().Get(dinoId);
    });
}

void DinoStatLabel::Init(const PlayerStatMap& playerStatMap, std::string_view absFormat) {
    Init(playerStatMap.stat, playerStatMap.value, absFormat);
}

void DinoStatLabel::Init(PlayerStat stat, float value, std::string_view absFormat) {
    if (StatIcon) StatIcon->sprite = GameUtils::GetPlayerStatIcon(stat);
    if (StatValue) StatValue->SetText(GameUtils::GetPlayerStatValueString(stat, value, absFormat));
    if (StatName) StatName->SetText(GameUtils::GetPlayerStatName(stat));
}

engine::Image* DinoStatLabel::IconFrame() const {
    if (!StatIcon) return nullptr;
    engine::Transform* parent = StatIcon->transform()->parent();
    return parent != nullptr ? parent->gameObject()->GetComponent<engine::Image>() : nullptr;
}

// The dashes overwrite the value text, and turning grey off does not restore it: the caller has to
// write the value again.
void DinoStatLabel::ToggleGrayscale(bool isGrey, bool removeValueIfGrey) {
    SetMaterial(StatIcon.Get(), isGrey);
    SetMaterial(IconFrame(), isGrey);
    if (isGrey && removeValueIfGrey && StatValue) StatValue->SetText("---");
}

void DinoStatLayout::DisplayDinoStats(std::string_view id) {
    DisplayStats(UpgradedDinoStat(id, PlayerStat::Damage), UpgradedDinoStat(id, PlayerStat::Hp),
                 UpgradedDinoStat(id, PlayerStat::AttackSpeed), UpgradedDinoStat(id, PlayerStat::MovementSpeed),
                 UpgradedDinoStat(id, PlayerStat::HarvestSpeed), UpgradedDinoStat(id, PlayerStat::HarvestRadius));
}

void DinoStatLayout::DisplayStats(float damage, float hp, float attackSpeed, float movementSpeed, float harvestSpeed,
                                  float harvestRadius) {
    const std::pair<PlayerStat, float> rows[] = {
        {PlayerStat::Damage, damage},           {PlayerStat::Hp, hp},
        {PlayerStat::AttackSpeed, attackSpeed}, {PlayerStat::MovementSpeed, movementSpeed},
        {PlayerStat::HarvestSpeed, harvestSpeed}, {PlayerStat::HarvestRadius, harvestRadius}};
    for (const auto& [stat, value] : rows) {
        DinoStatLabel* row = GetStatLabel(stat);
        if (row == nullptr) continue;
        if (row->StatValue) row->StatValue->SetText(GameUtils::GetPlayerStatValueString(stat, value, "{0}"));
        // Must follow the SetText above, because it may replace that text: 0.005 is formatted
        // first and then becomes a grey "---", while 0.5 keeps its text and loses any earlier
        // grey.
        row->ToggleGrayscale(value < 0.01f, true);
    }
}

DinoStatLabel* DinoStatLayout::GetStatLabel(PlayerStat stat) const {
    switch (stat) {
    case PlayerStat::Damage: return Damage.Get();
    case PlayerStat::Hp: return Hp.Get();
    case PlayerStat::AttackSpeed: return AttackSpeed.Get();
    case PlayerStat::MovementSpeed: return MovementSpeed.Get();
    case PlayerStat::HarvestSpeed: return HarvestSpeed.Get();
    case PlayerStat::HarvestRadius: return HarvestRadius.Get();
    }
    // A stat outside the six has no row; DisplayStats and BounceStat test for null and skip it.
    return nullptr;
}

STONECLAW_COMPONENT(DinoStatLabel, FIELD(StatIcon), FIELD(StatName), FIELD(StatValue));
STONECLAW_COMPONENT(DinoStatLayout, FIELD(Damage), FIELD(Hp), FIELD(AttackSpeed), FIELD(MovementSpeed),
                    FIELD(HarvestSpeed), FIELD(HarvestRadius));

} // namespace game
