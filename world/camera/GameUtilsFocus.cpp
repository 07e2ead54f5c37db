// The GameUtils focus of a UI element, which waits for the camera highlight,
// the open panels and the growing land circle to leave the screen free.
#include <memory>

#include "core/data/GameUtils.h"
#include "core/scene/SceneAttachment.h"
#include "core/scene/SceneCache.h"
#include "core/util/Utils.h"
#include "engine/loop/Time.h"
#include "engine/object/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "world/camera/CameraController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/land/CircleLandController.h"

namespace game {
namespace {

bool ScreenBusy() {
    const CameraHighlightController* highlight = CameraHighlightController::Instance();
    return (highlight != nullptr && highlight->IsAnimating()) || SceneCache::Instance().IsAnyPanelOpen() ||
           CircleLandController::IsCircleAnimating();
}

} // namespace

void GameUtils::FocusAnimateUI(engine::Transform* transform, std::function<void()> callback) {
    SceneAttachment::AttachCoroutine(EnumFocusAnimateUI(engine::Ref<engine::Transform>(transform), std::move(callback)));
}

engine::Routine GameUtils::EnumFocusAnimateUI(engine::Ref<engine::Transform> transform, std::function<void()> callback) {
    if (!transform || CameraHighlightController::Instance() == nullptr) co_return;
    co_await engine::Wait::NextFrame();
    // One second of frames during which the screen is free; busy frames do not count.
    float quiet = 0.0f;
    while (quiet < 1.0f) {
        if (!ScreenBusy()) quiet += engine::Time::deltaTime();
        if (quiet >= 1.0f) break;
        co_await engine::Wait::NextFrame();
    }
    CameraController* rig = CameraController::Instance();
    if (!transform || rig == nullptr || !rig->Camera) co_return;
    const engine::Vector3 home = transform->position();
    engine::Vector3 centre = rig->Camera->ViewportToScreenPoint({0.5f, 0.5f, 0.0f});
    centre.z = home.z;
    const auto blocker = std::make_shared<int>(0);
    if (CameraHighlightController* highlight = CameraHighlightController::Instance()) highlight->AddBlocker(blocker.get());
    Utils::SetInputState(false);

    engine::Transform& t = *transform;
    engine::Tweens::Move(t, centre, 0.5f).SetEase(engine::Ease::OutQuart);
    engine::Tweens::Scale(t, 2.0f, 0.5f).SetEase(engine::Ease::OutQuart);
    engine::Tweens::Move(t, home, 0.5f).SetEase(engine::Ease::InOutQuart).SetDelay(2.0f);
    engine::Tween last = engine::Tweens::Scale(t, 1.0f, 0.5f).SetEase(engine::Ease::OutBack).SetDelay(2.0f);
    // Waiting for the last tween to end, rather than for its completion callback, also ends
    // the focus when the element is destroyed meanwhile, so input and the camera never stay
    // blocked.
    co_await engine::Wait::Until([last] { return !last.IsActive(); });
    Utils::SetInputState(true);
    if (CameraHighlightController* highlight = CameraHighlightController::Instance()) highlight->RemoveBlocker(blocker.get());
    if (callback) callback();
}

} // namespace game
