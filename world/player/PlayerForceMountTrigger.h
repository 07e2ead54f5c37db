#pragma once
// The zone of a scene where the walking rider first gets a mount: walking into
// it replaces the player by the mounted player for good in that scene. Once
// the scene's forced mount is saved the trigger removes itself at creation.
#include <string>

#include "world/inclusion/CircleInclusionHighlightController.h"

namespace game {

class PlayerForceMountTrigger
    : public engine::ComponentT<PlayerForceMountTrigger, CircleInclusionHighlightController> {
public:
    /// Dialogue played when the rider mounts.
    std::string MountDialog;

    /// Keeps the trigger: it leaves only after the rider mounted, or at a creation that
    /// finds the forced mount saved.
    void DestroyComponent() override {}

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    /// The base's removal: this component, and its object with DestroyGObjectIfIncluded.
    void RemoveTrigger();
};

} // namespace game
