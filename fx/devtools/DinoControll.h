#pragma once
// Steps a dinosaur model by keys on a developer's machine: "d"/"a" walk its
// animation states (13 is skipped), "e"/"q" grow and shrink it in tenths,
// "c"/"z" cycle the eyes' shapes (eased in every physics step; the right eye
// copies the left), "1" and "2" play states 98 and 99. The game never uses it.
//
// Eyes without shapes or a model without meshes make the shape steps do
// nothing: there is no shape -1 to set and no weight to read.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/math/Vector2.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {

class DinoControll : public engine::ComponentT<DinoControll> {
public:
    /// The highest state "d" reaches before wrapping back to 0; the state "d" and "a" skip.
    static constexpr int kLastState = 16;
    static constexpr int kSkippedState = 13;

    /// The model's animator (found on the object or below it when not set).
    engine::Ref<engine::Animator> anim;
    /// Growth step, 0 (baby) to 10 (adult).
    float DinoAge = 10.0f;
    /// The baby's scale as a share of the adult's.
    float BabyScale = 0.5f;
    /// The body; its blend shape 0 is the young body.
    engine::Ref<engine::SkinnedMeshRenderer> dinoRenderer;
    /// The eyes; their meshes carry the eye shapes.
    engine::Ref<engine::SkinnedMeshRenderer> eyeLeft;
    engine::Ref<engine::SkinnedMeshRenderer> eyeRight;
    /// How fast the eyes ease to their targets (share of the way per second).
    float eyeShapeChangingSpeed = 10.0f;
    /// The object growth scales.
    engine::Ref<engine::Transform> dinoTransform;
    /// Where the eyes sit at the youngest and the oldest growth.
    engine::Ref<engine::Transform> youngDinoLeftEye;
    engine::Ref<engine::Transform> youngDinoRightEye;
    engine::Ref<engine::Transform> oldDinoLeftEye;
    engine::Ref<engine::Transform> oldDinoRightEye;
    /// Smallest and largest scale, set when it starts from the object's own scale.
    engine::Vector2 dinoMinMaxScale;
    /// The animation state last switched to.
    int dinoState = 0;
    int _blendShapesCount = 0;
    /// The weight each eye shape eases to.
    std::vector<float> _eyeBlendShapesTargets;
    /// The eye shape shown (0: none of them).
    int eyeShape = 0;

    /// Switches the animator to `state` (a running state is reset first).
    void SwitchAnimation(int state);
    /// Poses the model at growth t (0 to 1).
    void SetGrowth(float t);
    /// Eases every shown eye shape out and, unless `shape` is 0, shape `shape` in.
    void SwitchEyes(int shape);
    /// One physics step of the eye easing.
    void EaseEyes(float stepTime);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void StepState(int by);
    void StepAge(float by);
    void StepEyeShape(int by);
};

} // namespace game
