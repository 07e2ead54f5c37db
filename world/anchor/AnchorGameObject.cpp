/*
 * Moves its object to the anchor's position plus an offset, once when AnchorTo is called and then
 * at each Update. The first step that finds the anchor gone or inactive removes this component, so
 * an anchoring that has ended does not resume.
 */
#include "world/anchor/AnchorGameObject.h"

#include "core/lifetime/AutoDestroy.h"
#include "engine/object/Lifetime.h"
#include "engine/object/Transform.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

void AnchorGameObject::AnchorTo(engine::GameObject* anchorObject, const engine::Vector3& anchorOffset,
                                bool offsetIsLocal, bool autoDestroyIfAttached) {
    anchor = anchorObject;
    offset = anchorOffset;
    localOffset = offsetIsLocal;
    autoDestroy = autoDestroyIfAttached;
    UpdateAnchor();
}

void AnchorGameObject::UpdateAnchor() {
    // A null anchor can end the anchoring inside AnchorTo itself, so a later step must not run on
    // a destroyed component.
    if (!IsAlive()) return;
    engine::GameObject* target = anchor.Get();
    if (target == nullptr || !target->activeSelf()) {
        if (autoDestroy) {
            // The new component gathers the object's particle systems at creation, with its
            // default settings, so it waits for them too.
            auto* lifetime = gameObject()->AddComponent<AutoDestroy>();
            lifetime->destroyAfter = 1.0f;
            lifetime->checkForParticles = false;
            lifetime->destroyWhenOffScreen = true;
        }
        // Removes only this component; the object stays where it last was.
        engine::Destroy(this);
        return;
    }
    const engine::Transform* at = target->transform();
    // With an anchor scaled by 2 and not rotated, a local offset of (1, 0, 0) shifts by (2, 0, 0).
    const engine::Vector3 shift = localOffset ? at->TransformVector(offset) : offset;
    transform()->SetPosition(at->position() + shift);
}

void AnchorGameObject::OnDisable() { engine::Destroy(this); }

STONECLAW_COMPONENT(AnchorGameObject, FIELD(anchor), FIELD(offset), FIELD(localOffset), FIELD(autoDestroy));

} // namespace game
