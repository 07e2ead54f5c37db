#pragma once
// An object placed outside the healed land that is revealed once the circle
// reaches it: the camera shows it, the tutorial arrow may point at it, and the
// inclusion is saved so that it happens once per game. On a later load the
// component (or its whole object) removes itself.
#include <string>

#include "engine/object/ComponentT.h"
#include "world/camera/HighlightableObject.h"

namespace game {

class UniqueID;

class CircleInclusionHighlightController
    : public engine::ComponentT<CircleInclusionHighlightController, HighlightableObject> {
public:
    /// Save key prefix of the inclusion, followed by the object's unique id.
    static constexpr const char* kIncludedPrefix = "included_";

    // ---- authored ----
    /// On a later load, destroy the whole scene object, not only this component.
    bool DestroyGObjectIfIncluded = false;
    /// Point the tutorial arrow at the object when it is included.
    bool ArrowWhenHighlight = false;

    // ---- run-time state ----
    /// The object's persistent id, looked up before the first frame.
    engine::Ref<game::UniqueID> UniqueID;
    /// The inclusion was already saved.
    bool wasInclude = false;

    /// Destroys this component, and its scene object too with DestroyGObjectIfIncluded.
    virtual void DestroyComponent();
    /// The circle changed: once the object is inside the healed circle, show it and save that.
    virtual void OnCircleChange(float diameter);

protected:
    void Start() override;
    void OnDestroy() override;

    /// The save key of this object's inclusion.
    std::string IncludedKey() const;
    /// Stops listening to the land circle, when one exists.
    void Unsubscribe();
};

} // namespace game
