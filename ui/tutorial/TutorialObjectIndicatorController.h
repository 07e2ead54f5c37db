#pragma once
// The ground arrow's manager: it points from the player at the next object of
// interest. It walks the scene's LookAtObjects in order (a default target that
// has gone or hidden is skipped for good; one outside the land circle waits),
// and any system can put a more urgent target in front of the list and take it
// away again.
#include <cstdint>
#include <vector>

#include "core/MonoBehaviourSingleton.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/util/Event.h"

namespace game {

class ArrowDirectionController;

class TutorialObjectIndicatorController : public MonoBehaviourSingleton<TutorialObjectIndicatorController> {
public:
    // ---- authored ----
    /// The default targets, in order.
    std::vector<engine::Ref<engine::GameObject>> LookAtObjects;

    /// Raised with the new target when the arrow moves on to the next default target.
    engine::Event<engine::GameObject*> onLookObjectChange;

    /// Makes the object the arrow's target ahead of the list.
    void SetLookAtObject(engine::GameObject* OverrideLookAtObject);
    /// Drops the urgent target when it is this object.
    void ClearLookAtObject(engine::GameObject* OverrideLookAtObject);
    /// SetLookAtObject / ClearLookAtObject on the scene's manager, when there is one.
    static void Point(engine::GameObject* object);
    static void Unpoint(engine::GameObject* object);

    /// The urgent target when it exists, else the default target at `index`, else null.
    engine::GameObject* CurrentTarget() const;
    engine::GameObject* OverrideTarget() const { return OverrideLookAtObject.Get(); }
    ArrowDirectionController* Arrow() const;
    /// The arrow exists and shows.
    bool ArrowShown() const;
    int32_t index = 0;

    void ShowArrowToObject();

protected:
    void AwakeSingleton() override {}
    void Start() override { ShowArrowToObject(); }
    void LateUpdate() override;

private:
    void CreateOrShowArrow();
    void CleanupArrow();
    engine::Ref<ArrowDirectionController> ArrowDirectionController_;
    engine::Ref<engine::GameObject> OverrideLookAtObject;
};

} // namespace game
