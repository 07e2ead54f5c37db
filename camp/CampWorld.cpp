#include "camp/CampWorld.h"

#include "core/scene/SceneCache.h"
#include "world/camera/CameraHighlightController.h"
#include "world/land/CircleLandController.h"

namespace game::camp {

bool IsWorldAnimating() {
    const CameraHighlightController* highlight = CameraHighlightController::Instance();
    return (highlight != nullptr && highlight->IsAnimating()) || CircleLandController::IsCircleAnimating();
}

bool IsAnyPanelOpen() { return SceneCache::Instance().IsAnyPanelOpen(); }

} // namespace game::camp
