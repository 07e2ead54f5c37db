#pragma once
// The boss's part of the revive overlay in a boss fight: its name, the health
// it has left and its portrait, made each time the overlay shows and dropped
// when it hides.
#include "engine/object/Ref.h"
#include "engine/scene/ContentRef.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/results/ReviveOverlayFiller.h"

namespace game {

class BossReviveOverlayFiller : public engine::ComponentT<BossReviveOverlayFiller, ReviveOverlayFiller> {
public:
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Text> ProgressLabel;
    engine::Ref<engine::Slider> ProgressBar;
    engine::PrefabRef RenderPrefab;

    engine::GameObject* render() const { return render_.Get(); }

protected:
    void Awake() override;
    void OnOverlayShown() override;
    void OnOverlayHidden() override;

private:
    engine::Ref<engine::GameObject> render_;
};

} // namespace game
