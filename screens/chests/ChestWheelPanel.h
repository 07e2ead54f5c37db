#pragma once
// The wheel chest's panel: a wheel of reward slots spins by itself for four
// seconds and slows down; a pin at the top clicks at every slot that passes,
// and the slot that ends at the top is won. The player takes that slot for
// free, or every slot by a rewarded video (gems with a VIP ad-free stage,
// priced at the egg cost of the dinosaurs on the wheel).
//
//   ChestWheelPanel::Instance()->Display();
#include <cstdint>
#include <vector>

#include "economy/chests/ChestRewardRolls.h"
#include "economy/rewards/RewardController.h"
#include "engine/loop/Routine.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/scene/ContentRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fx/render/PortraitTexture.h"
#include "ui/panels/GamePanelController.h"

namespace game {

class ChestWheelPanel : public GamePanelController<ChestWheelPanel> {
public:
    static constexpr float kSpinSeconds = 4.0f;
    /// Degrees of one slot; eight slots fill the wheel.
    static constexpr float kSlotDegrees = 45.0f;

    std::vector<WheelSlot> Slots;
    engine::Ref<engine::Transform> WheelTransform;
    engine::Ref<engine::Transform> WheelPin;
    engine::Ref<engine::Button> TakeButton, TakeAllRVButton, TakeAllHCButton;
    engine::Ref<engine::Text> TakeAllHCLabel;
    engine::AssetRef<game::RewardController> RewardController;
    int CurrentlyHighestSlot = 0;
    int32_t hcPrice = 0;

    /// The slot whose amount label stands highest on screen; on a tie the lower index.
    int GetCurrentlyHighestSlot() const;
    void TakeOne();
    void TakeAll();
    void TakeAllRV();
    void TakeAllHC();
    /// The spin has ended and the buttons show.
    bool IsSettled() const { return settled_; }
    /// Times the pin clicked this display.
    int pinClicks() const { return pinClicks_; }

protected:
    void InitPanel() override;
    void DisplayInternal() override;
    void OnDestroy() override;

private:
    void Grant(bool paid);
    void TakeAllPaid();
    void ShowButtons(bool shown);
    static engine::Routine Animate(engine::Ref<ChestWheelPanel> self);
    bool settled_ = false;
    int pinClicks_ = 0;
    /// Each slot's own portrait texture, given back before the next one and with the panel.
    std::vector<PortraitTexture> portraits_;
};

} // namespace game
