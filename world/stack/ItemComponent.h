#pragma once
// One reward or order item in a widget: an icon and an amount label. A rarity
// name shows that rarity's egg and "x1".
#include <cstdint>
#include <string_view>

#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class ItemComponent : public engine::ComponentT<ItemComponent> {
public:
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> AmountText;

    void Init(std::string_view item, int32_t amount);
};

} // namespace game
