#pragma once
// A boost reward in a reward row: the boost's icon and its duration.
#include <cstdint>
#include <string>

#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class BoostRewardComponent : public engine::ComponentT<BoostRewardComponent> {
public:
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> TimeText;

    /// The icon named by the boost id itself; the duration in whole seconds and "s" (60 shows 60s).
    void Init(const std::string& id, int32_t time);
};

} // namespace game
