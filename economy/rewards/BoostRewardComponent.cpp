/*
 * Fills a boost widget with the icon found under the boost's id and its duration as text, skipping
 * a part that is not set.
 */
#include "economy/rewards/BoostRewardComponent.h"

#include "core/util/ConversionUtils.h"
#include "core/util/Utils.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

void BoostRewardComponent::Init(const std::string& id, int32_t time) {
    if (Icon) Icon->sprite = Utils::GetIcon(id);
    if (TimeText) TimeText->SetText(ConversionUtils::ToSecondsTimer(static_cast<float>(time), "F0"));
}

STONECLAW_COMPONENT(BoostRewardComponent, FIELD(Icon), FIELD(TimeText));

} // namespace game
