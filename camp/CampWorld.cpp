/*
 * Forwards two yes-or-no questions to the camera highlight and the scene cache, keeping no state
 * itself.
 */
#include "camp/CampWorld.h"

#include "core/scene/SceneCache.h"
#include "world/camera/CameraHighlightController.h"

namespace game::camp {

bool IsWorldAnimating() { return CameraHighlightController::IsWorldAnimating(); }

bool IsAnyPanelOpen() { return SceneCache::Instance().IsAnyPanelOpen(); }

} // namespace game::camp
