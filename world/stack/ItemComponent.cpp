/*
 * Fills an item widget from either a rarity name or an item id, trying the rarity first.
 */
#include "world/stack/ItemComponent.h"

#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/data/EnumNames.h"
#include "core/data/GameEnums.h"
#include "core/util/ConversionUtils.h"
#include "core/util/Utils.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

STONECLAW_COMPONENT(ItemComponent, FIELD(Icon), FIELD(AmountText));

void ItemComponent::Init(std::string_view item, int32_t amount) {
    // A rarity name ends here, so the amount passed with it is ignored.
    if (auto rarity = ParseEnum<Rarity>(item)) {
        if (Icon) Icon->sprite = GameConfig::Current().GetRarityInfo(*rarity).EggSprite;
        if (AmountText) AmountText->SetText("x1");
        return;
    }
    // An unknown id leaves the icon as it was, while the amount label below is still set.
    if (const ItemData* data = DataLoader::Instance().GetItemData(item)) {
        if (Icon) Icon->sprite = Utils::GetIcon(data->image);
    }
    if (AmountText) AmountText->SetText("+" + ConversionUtils::ToAA(amount, 2));
}

} // namespace game
