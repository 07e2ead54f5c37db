#pragma once
// Makes a UI element arrive with a short delay each time it is shown: it fades
// in and springs up from a point below its place.
#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class AppearBumpWithDelay : public engine::ComponentT<AppearBumpWithDelay> {
public:
    /// Seconds before the animation.
    float Delay = 0.3f;
    /// Local offset of the starting point.
    engine::Vector3 Offset{0.0f, -75.0f, 0.0f};

    /// The delay has passed and the element is arriving or in place.
    bool Appeared() const { return appeared_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Appear();

    engine::Ref<engine::CanvasGroup> cg;
    engine::Vector3 originalPos;
    float originalAlpha = 1.0f;
    bool init = false;
    bool appeared_ = false;
    bool moving_ = false;
};

} // namespace game
