#pragma once
// Lifts a UI element (a button row at the foot of the screen) by the banner's
// height while the advert banner shows, and puts it back when it hides.
#include "core/ProcessLocal.h"
#include "engine/math/Vector2.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

class BannerVerticalOffset : public engine::ComponentT<BannerVerticalOffset> {
public:
    /// The element is lifted now.
    bool Lifted() const { return lifted; }
    /// Its anchored position at creation.
    engine::Vector2 StartPosition() const { return startPosition; }
    /// The banner's height in canvas units: the SDK's adaptive height (density-independent
    /// units) x dpi / 160 / the main canvas's scale factor (160 dpi when the screen reports none).
    static float EffectiveBannerHeight();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::RectTransform> rect;
    bool lifted = false;
    engine::Vector2 startPosition;
    /// The main canvas (tagged "Canvas"), shared by every offset.
    static inline ProcessLocal<engine::Ref<engine::Canvas>> canvas{"BannerVerticalOffset::canvas"};
};

} // namespace game
