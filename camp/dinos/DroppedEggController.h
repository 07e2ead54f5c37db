#pragma once
// An egg lying in the world after a herd was cleared. Its widget offers to
// hatch it for free, for a video or for gems (its purchase method); hatching
// shows the reward panel with the dinosaur's stacks and may leave a second,
// gem-priced copy behind.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/data/CampRecords.h"
#include "core/data/GameEnums.h"
#include "engine/object/ComponentT.h"
#include "engine/util/Event.h"

namespace game {

class DroppedEggController : public engine::ComponentT<DroppedEggController> {
public:
    /// What a hatch asks the reward panel to show: the rewards, the 3D chest id and the
    /// continue callback. The panel raises no event back: it runs the callback.
    struct HatchReward {
        std::vector<RewardMap> rewards;
        std::string chestId;
        float delay = 0.5f;
        std::function<void()> onContinue;
    };
    using OnHatchReward = engine::Event<const HatchReward&>;
    static constexpr const char* kCloneWidgetId = "clone_egg_context_ui";
    static constexpr const char* kVIPGroup = "egg_hatch";

    std::string DinoId;
    int32_t Count = 1;
    game::PurchaseMethod PurchaseMethod = game::PurchaseMethod::None;
    bool IsSpawningDoubles = false;

    /// The reward panel listens: it shows the hatch and runs onContinue (shared by every egg).
    static OnHatchReward& onHatchReward();
    /// "egg_" + the rarity number of the kind ("egg_0" for an unknown kind).
    static std::string EggTemplateId(const std::string& dinoId);

    void Initialize(const std::string& dinoId, int32_t count, bool isFree, bool isSpawningDoubles);
    /// Hatches the egg (after the free tap, the video or the payment).
    void OnHatch();
    /// The continue callback of the hatch's reward panel.
    void OnHatchRewarded();
    bool IsHatched() const { return hatched_; }

private:
    bool hatched_ = false;
};

} // namespace game
