#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/TweenDriver.h"

namespace engine::Tweens {
namespace {

// A tween of one transform property through read/write functions of the transform.
template <class T, class Read, class Write>
Tween PropertyTween(Transform& transform, T end, float seconds, Read read, Write write) {
    Ref<Transform> ref(transform);
    auto getter = [ref, read] {
        Transform* t = ref.Get();
        return t ? read(*t) : T{};
    };
    auto setter = [ref, write](T value) {
        if (Transform* t = ref.Get()) write(*t, value);
    };
    auto driver = std::make_unique<ValueDriver<T, decltype(getter), decltype(setter)>>(std::move(getter),
                                                                                       std::move(setter), T{}, end);
    return Tween(TweenManager::Instance().Create(std::move(driver), seconds)).SetTarget(ref);
}

Vector3 ReadPosition(const Transform& t, bool local) { return local ? t.localPosition() : t.position(); }
void WritePosition(Transform& t, bool local, Vector3 p) {
    if (local) t.SetLocalPosition(p);
    else t.SetPosition(p);
}

Tween PositionMove(Transform& transform, bool local, Vector3 to, float seconds) {
    return PropertyTween(
        transform, to, seconds, [local](const Transform& t) { return ReadPosition(t, local); },
        [local](Transform& t, Vector3 v) { WritePosition(t, local, v); });
}

Tween AxisMove(Transform& transform, int axis, bool local, float value, float seconds) {
    return PropertyTween(
        transform, value, seconds,
        [axis, local](const Transform& t) { return ReadPosition(t, local)[axis]; },
        [axis, local](Transform& t, float v) {
            Vector3 p = ReadPosition(t, local);
            p[axis] = v;
            WritePosition(t, local, p);
        });
}

Tween AxisScale(Transform& transform, int axis, float value, float seconds) {
    return PropertyTween(
        transform, value, seconds, [axis](const Transform& t) { return t.localScale()[axis]; },
        [axis](Transform& t, float v) {
            Vector3 s = t.localScale();
            s[axis] = v;
            t.SetLocalScale(s);
        });
}

Quaternion ReadRotation(const Transform& t, bool local) { return local ? t.localRotation() : t.rotation(); }
void WriteRotation(Transform& t, bool local, const Quaternion& q) {
    if (local) t.SetLocalRotation(q);
    else t.SetRotation(q);
}

// Interpolates Euler angles from where the transform is when the tween starts.
class EulerDriver final : public TweenDriver {
public:
    EulerDriver(Ref<Transform> ref, bool local, Vector3 end, RotateMode mode)
        : ref_(ref), local_(local), end_(end), mode_(mode) {}

    void Begin() override {
        Transform* t = ref_.Get();
        if (!t) return;
        start_ = ReadRotation(*t, local_).eulerAngles();
        for (int i = 0; i < 3; ++i)
            change_[i] = mode_ == RotateMode::Shortest ? Mathf::DeltaAngle(start_[i], end_[i]) : end_[i] - start_[i];
    }
    void Apply(float e) override {
        if (Transform* t = ref_.Get()) WriteRotation(*t, local_, Quaternion::Euler(start_ + change_ * e));
    }
    void Finish() override {
        if (Transform* t = ref_.Get()) WriteRotation(*t, local_, Quaternion::Euler(end_));
    }

private:
    Ref<Transform> ref_;
    bool local_;
    Vector3 end_, start_, change_;
    RotateMode mode_;
};

// Turns by an amount about the transform's own axes, from its rotation at the start.
class TurnDriver final : public TweenDriver {
public:
    TurnDriver(Ref<Transform> ref, bool local, Vector3 amount) : ref_(ref), local_(local), amount_(amount) {}

    void Begin() override {
        if (Transform* t = ref_.Get()) start_ = ReadRotation(*t, local_);
    }
    void Apply(float e) override {
        if (Transform* t = ref_.Get()) WriteRotation(*t, local_, start_ * Quaternion::Euler(amount_ * e));
    }

private:
    Ref<Transform> ref_;
    bool local_;
    Vector3 amount_;
    Quaternion start_ = Quaternion::identity();
};

class PunchDriver final : public TweenDriver {
public:
    PunchDriver(Ref<Transform> ref, Vector3 punch, int vibrato, float elasticity)
        : ref_(ref), punch_(punch), swings_(static_cast<float>(std::max(1, vibrato))),
          elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

    void Begin() override {
        if (Transform* t = ref_.Get()) rest_ = t->localScale();
    }
    void Apply(float e) override {
        Transform* t = ref_.Get();
        if (!t) return;
        float wave = std::sin(Mathf::PI * swings_ * e) * (1.0f - e);
        if (wave < 0.0f) wave *= elasticity_;
        t->SetLocalScale(rest_ + punch_ * wave);
    }
    void Finish() override {
        if (Transform* t = ref_.Get()) t->SetLocalScale(rest_);
    }

private:
    Ref<Transform> ref_;
    Vector3 punch_;
    float swings_;
    float elasticity_;
    Vector3 rest_ = Vector3::one();
};

Tween Make(std::unique_ptr<TweenDriver> driver, Transform& transform, float seconds) {
    return Tween(TweenManager::Instance().Create(std::move(driver), seconds)).SetTarget(Ref<Transform>(transform));
}

} // namespace

Tween Move(Transform& transform, Vector3 to, float seconds) { return PositionMove(transform, false, to, seconds); }
Tween MoveX(Transform& transform, float x, float seconds) { return AxisMove(transform, 0, false, x, seconds); }
Tween MoveY(Transform& transform, float y, float seconds) { return AxisMove(transform, 1, false, y, seconds); }
Tween MoveZ(Transform& transform, float z, float seconds) { return AxisMove(transform, 2, false, z, seconds); }

Tween LocalMove(Transform& transform, Vector3 to, float seconds) {
    return PositionMove(transform, true, to, seconds);
}
Tween LocalMoveX(Transform& transform, float x, float seconds) { return AxisMove(transform, 0, true, x, seconds); }
Tween LocalMoveY(Transform& transform, float y, float seconds) { return AxisMove(transform, 1, true, y, seconds); }
Tween LocalMoveZ(Transform& transform, float z, float seconds) { return AxisMove(transform, 2, true, z, seconds); }

Tween Scale(Transform& transform, Vector3 to, float seconds) {
    return PropertyTween(
        transform, to, seconds, [](const Transform& t) { return t.localScale(); },
        [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
}
Tween Scale(Transform& transform, float uniform, float seconds) {
    return Scale(transform, Vector3(uniform, uniform, uniform), seconds);
}
Tween ScaleX(Transform& transform, float x, float seconds) { return AxisScale(transform, 0, x, seconds); }
Tween ScaleY(Transform& transform, float y, float seconds) { return AxisScale(transform, 1, y, seconds); }
Tween ScaleZ(Transform& transform, float z, float seconds) { return AxisScale(transform, 2, z, seconds); }

Tween Rotate(Transform& transform, Vector3 eulerAngles, float seconds, RotateMode mode) {
    return Make(std::make_unique<EulerDriver>(Ref<Transform>(transform), false, eulerAngles, mode), transform, seconds);
}
Tween LocalRotate(Transform& transform, Vector3 eulerAngles, float seconds, RotateMode mode) {
    return Make(std::make_unique<EulerDriver>(Ref<Transform>(transform), true, eulerAngles, mode), transform, seconds);
}
Tween RotateBy(Transform& transform, Vector3 eulerAngles, float seconds) {
    return Make(std::make_unique<TurnDriver>(Ref<Transform>(transform), false, eulerAngles), transform, seconds);
}
Tween LocalRotateBy(Transform& transform, Vector3 eulerAngles, float seconds) {
    return Make(std::make_unique<TurnDriver>(Ref<Transform>(transform), true, eulerAngles), transform, seconds);
}

Tween PunchScale(Transform& transform, Vector3 punch, float seconds, int vibrato, float elasticity) {
    return Make(std::make_unique<PunchDriver>(Ref<Transform>(transform), punch, vibrato, elasticity), transform,
                seconds)
        .SetEase(Ease::Linear);
}

} // namespace engine::Tweens
