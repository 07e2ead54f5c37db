#pragma once
// Keeps its object at a moving anchor (a sound following a character, an
// effect riding a building). When the anchor goes away or is switched off, the
// anchoring ends; with autoDestroy the object is handed to an AutoDestroy that
// removes it once it has left the screen.
#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"

namespace game {

class AnchorGameObject : public engine::ComponentT<AnchorGameObject> {
public:
    engine::Ref<engine::GameObject> anchor;
    engine::Vector3 offset;
    /// The offset is in the anchor's own axes and scale.
    bool localOffset = false;
    /// On losing the anchor, leave the object to a lifetime component instead of keeping it.
    bool autoDestroy = false;

    /// Stores all four and places the object at once (one anchoring step).
    void AnchorTo(engine::GameObject* anchorObject, const engine::Vector3& anchorOffset, bool offsetIsLocal,
                  bool autoDestroyIfAttached);
    /// Forgets the anchor: the next step ends the anchoring.
    void Deattach() { anchor.Reset(); }

protected:
    void Update() override { UpdateAnchor(); }
    void OnDisable() override;

private:
    void UpdateAnchor();
};

} // namespace game
