#pragma once
// A mode's own section of the revive overlay (the boss, the raid): placed
// beside the overlay, it shows its Section exactly while the overlay is open
// and hears each opening and closing, so a scene adds its part without the
// overlay knowing the mode.
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

class ReviveOverlayFiller : public engine::ComponentT<ReviveOverlayFiller> {
public:
    /// The section's content; shown while the revive overlay is.
    engine::Ref<engine::GameObject> Section;

    bool shown() const { return shown_; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    /// The overlay has just opened (the section is shown).
    virtual void OnOverlayShown() {}
    /// The overlay has just closed (the section is hidden).
    virtual void OnOverlayHidden() {}

private:
    bool shown_ = false;
};

} // namespace game
