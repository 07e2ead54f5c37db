/*
 * Sends copies of an icon or object springing outward on screen, then has each fly to a target or
 * shrink away, and removes it. BurstIconsFromWorld turns a world point into a screen point for
 * BurstIcons, which builds the copies from a prefab, while DooberItem clones an object it is
 * given. Both hand each copy to Spring, whose chained tweens own it from then on and end in
 * PopAndDestroy.
 */
#include "core/config/ConfigAssets.h"
#include "core/config/TemplateIds.h"
#include "core/util/Utils.h"
#include "engine/object/Lifetime.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Prefabs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/util/Random.h"
#include "fx/audio/AudioController.h"
#include "fx/effects/IconController.h"
#include "platform/Platform.h"

namespace game {
namespace {

// The instance may have been destroyed while its tween ran, so a dead reference ends here without
// sound or haptic.
void PopAndDestroy(const engine::Ref<engine::GameObject>& instance, bool haptic) {
    if (!instance) return;
    AudioController::TryPlay2D("pop", true);
    if (haptic) platform::Services::Haptics().Light();
    engine::Destroy(instance.Get());
}

// Springs the instance out from `from` in a random direction, then flies it to moveTo (or
// shrinks it where it stops), pops and removes it.
void Spring(engine::GameObject* instance, const engine::Vector3& from, engine::Transform* moveTo, int index,
            int count, float animationTime) {
    // A random point too close to the centre has no usable direction; the offset is then zero and
    // the copy waits in place for the first tween.
    engine::Vector2 r = engine::Random::insideUnitCircle();
    r = r.magnitude() > 1e-5f ? r.normalized() : engine::Vector2();
    // Between a tenth and a fifth of the screen width: on a 1000 pixel wide screen, 100 to 200.
    const float distance = static_cast<float>(engine::Screen::width()) / engine::Random::Range(5.0f, 10.0f);
    // The callbacks run long after this call returns, so they hold references that can be tested
    // rather than raw pointers.
    engine::Ref<engine::GameObject> self = instance;
    engine::Ref<engine::Transform> target = moveTo;
    const bool haptic = count < 20;
    // Copies start 0.05 s apart: index 4 leaves after 0.2 s and, with an animationTime of 0.5,
    // pops at about 1.2 s.
    engine::Tweens::Move(*instance->transform(), from + engine::Vector3(r.x, r.y, 0) * distance, animationTime)
        .SetEase(engine::Ease::OutExpo)
        .SetDelay(static_cast<float>(index) * 0.05f)
        .OnComplete([self, target, haptic, animationTime] {
            if (!self) return;
            engine::Transform* t = self->transform();
            // Tested on arrival, so a target destroyed meanwhile is treated like none. Its
            // position is read once here; later movement is not followed.
            if (target) {
                engine::Tweens::Move(*t, target->position(), animationTime).SetEase(engine::Ease::InOutExpo);
                // Runs as long as the flight, so the pop comes as the copy reaches the target.
                engine::Tweens::Scale(*t, 0.3f, animationTime).SetEase(engine::Ease::InBack).OnComplete([self, haptic] {
                    PopAndDestroy(self, haptic);
                });
            } else {
                // Without a target there is no haptic, however small the burst.
                engine::Tweens::Scale(*t, 0.3f, animationTime).SetEase(engine::Ease::InBack).OnComplete([self] {
                    PopAndDestroy(self, false);
                });
            }
        });
}

} // namespace

void Utils::BurstIconsFromWorld(const std::string& icon, const engine::Vector3& fromWorldPos,
                                engine::Transform* parent, engine::Transform* moveTo, int count, float AnimationTime,
                                float scale, const std::string& highlightText) {
    const engine::Camera* camera = GetRigCamera();
    if (camera == nullptr) return;
    BurstIcons(icon, camera->WorldToScreenPoint(fromWorldPos), parent, moveTo, count, AnimationTime, scale,
               highlightText);
}

void Utils::BurstIcons(const std::string& icon, const engine::Vector3& position, engine::Transform* parent,
                       engine::Transform* moveTo, int count, float AnimationTime, float scale,
                       const std::string& highlightText) {
    if (count <= 0) return;
    const std::string sprite = GetIcon(icon);
    const std::string* found = PrefabConfig::FindPrefab(TemplateIds::IconPrefab);
    if (found == nullptr) return; // logged by the lookup
    const std::string templateId = *found;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* instance = engine::Prefabs::Instantiate(templateId, parent);
        if (instance == nullptr) continue;
        auto* iconController = instance->GetComponent<IconController>();
        // A copy that cannot show the icon is removed at once, or it would stay under the parent
        // with no tween to end it.
        if (iconController == nullptr) {
            engine::Destroy(instance);
            continue;
        }
        instance->transform()->SetPosition(position);
        instance->transform()->SetLocalScale(engine::Vector3::one() * scale);
        if (parent != nullptr) instance->transform()->SetAsLastSibling();
        iconController->Init(sprite, highlightText);
        Spring(instance, position, moveTo, i, count, AnimationTime);
    }
}

void Utils::DooberItem(engine::GameObject* item, engine::Transform* parent, engine::Transform* moveTo, int count,
                       float AnimationTime, float scale) {
    if (!engine::Object::IsValid(item)) return;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* copy = engine::Instantiate(item, parent, false);
        copy->transform()->SetLocalScale(engine::Vector3::one() * scale);
        if (parent != nullptr) copy->transform()->SetAsLastSibling();
        Spring(copy, copy->transform()->position(), moveTo, i, count, AnimationTime);
    }
}

} // namespace game
