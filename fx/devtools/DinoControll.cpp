/*
 * Turns key presses into changes of a model's animation, growth and eye shape. Update reads the
 * keys, and each Step method moves its own counter before handing it to SwitchAnimation, SetGrowth
 * or SwitchEyes. Eye shapes take a longer path: SwitchEyes only writes target weights, and
 * FixedUpdate moves the renderers' weights towards them through EaseEyes. Awake sizes the target
 * list from the left eye, so without that eye the list stays empty and both do nothing.
 */
#include "fx/devtools/DinoControll.h"

#include <algorithm>
#include <string>

#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Debug.h"
#include "world/dinos/DinoPose.h"

namespace game {

void DinoControll::Awake() {
    _blendShapesCount = eyeLeft ? eyeLeft->blendShapeCount() : 0;
    _eyeBlendShapesTargets.assign(static_cast<size_t>(_blendShapesCount), 0.0f);
}

void DinoControll::Start() {
    if (!anim) anim = GetComponentInChildren<engine::Animator>();
    const float scale = transform()->localScale().x;
    // Read once at start: an object scale of 2 with a BabyScale of 0.5 gives the range (1, 2).
    // Only x is read, so the scale is taken as uniform.
    dinoMinMaxScale = {scale * BabyScale, scale};
}

void DinoControll::Update() {
    if (dinoState >= kLastState + 1) dinoState = 0;
    if (dinoState < 0) dinoState = kLastState;
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::D)) StepState(1);
    if (Input::GetKeyDown(KeyCode::A)) StepState(-1);
    if (Input::GetKeyDown(KeyCode::E)) StepAge(1.0f);
    if (Input::GetKeyDown(KeyCode::Q)) StepAge(-1.0f);
    if (Input::GetKeyDown(KeyCode::C)) StepEyeShape(1);
    if (Input::GetKeyDown(KeyCode::Z)) StepEyeShape(-1);
    if (Input::GetKeyDown(KeyCode::Alpha1)) SwitchAnimation(98);
    if (Input::GetKeyDown(KeyCode::Alpha2)) SwitchAnimation(99);
}

void DinoControll::FixedUpdate() { EaseEyes(engine::Time::fixedDeltaTime()); }

void DinoControll::StepState(int by) {
    if (by > 0 ? dinoState > kLastState + 1 : dinoState <= 0) return;
    dinoState += by;
    // Steps on in the same direction: up from 12 passes 13 and lands on 14, down from 14 lands on
    // 12.
    if (dinoState == kSkippedState) dinoState += by;
    SwitchAnimation(dinoState);
}

void DinoControll::StepAge(float by) {
    if (by > 0.0f ? DinoAge >= 10.0f : DinoAge <= 0.0f) return;
    DinoAge += by;
    // Maps the steps 0 to 10 onto 0 to 1, so age 7 poses the model at 0.7.
    SetGrowth(DinoAge * 0.1f);
}

void DinoControll::StepEyeShape(int by) {
    if (by > 0 ? eyeShape < 0 : eyeShape > _blendShapesCount) return;
    eyeShape += by;
    // With 5 shapes, going up from 4 gives 5 and wraps to 0, while going down from 0 gives -1 and
    // wraps to 4.
    if (eyeShape >= _blendShapesCount && by > 0) eyeShape = 0;
    if (eyeShape < 0) eyeShape = _blendShapesCount - 1;
    engine::Debug::Log("DinoControll: eye shape " + std::to_string(eyeShape));
    SwitchEyes(eyeShape);
}

void DinoControll::SwitchAnimation(int state) {
    if (anim) PlayDinoState(*anim, state);
}

void DinoControll::SetGrowth(float t) {
    PoseDinoGrowth(DinoGrowthRig::Of(dinoTransform, dinoMinMaxScale, dinoRenderer, eyeLeft, eyeRight, youngDinoLeftEye,
                                     oldDinoLeftEye, youngDinoRightEye, oldDinoRightEye),
                   t);
}

void DinoControll::SwitchEyes(int shape) {
    const int count = static_cast<int>(_eyeBlendShapesTargets.size());
    for (int i = 0; i < count; ++i)
        if (eyeLeft && eyeLeft->GetBlendShapeWeight(i) > 0.0f) _eyeBlendShapesTargets[static_cast<size_t>(i)] = 0.0f;
    // Shape -1 (eyes without shapes) names no shape.
    if (shape > 0 && shape < count) _eyeBlendShapesTargets[static_cast<size_t>(shape)] = 100.0f;
}

void DinoControll::EaseEyes(float stepTime) {
    if (!eyeLeft) return;
    // The clamp keeps a long step from overshooting the target. A step of 0.02 s at speed 10 gives
    // a share of 0.2, so a weight on its way to 100 runs 0, 20, 36.
    const float share = engine::Mathf::Clamp01(stepTime * eyeShapeChangingSpeed);
    // The list was sized in Awake but the mesh is asked now, so the smaller count keeps the index
    // valid in both.
    const int count = std::min(static_cast<int>(_eyeBlendShapesTargets.size()), eyeLeft->blendShapeCount());
    for (int i = 0; i < count; ++i) {
        const float w = eyeLeft->GetBlendShapeWeight(i);
        const float eased = w + (_eyeBlendShapesTargets[static_cast<size_t>(i)] - w) * share;
        eyeLeft->SetBlendShapeWeight(i, eased);
        if (eyeRight && i < eyeRight->blendShapeCount()) eyeRight->SetBlendShapeWeight(i, eased);
    }
}

STONECLAW_COMPONENT(DinoControll, FIELD(anim), FIELD(DinoAge), FIELD(BabyScale), FIELD(dinoRenderer), FIELD(eyeLeft),
                    FIELD(eyeRight), FIELD(eyeShapeChangingSpeed), FIELD(dinoTransform), FIELD(youngDinoLeftEye),
                    FIELD(youngDinoRightEye), FIELD(oldDinoLeftEye), FIELD(oldDinoRightEye), FIELD(dinoState),
                    FIELD(eyeShape));

} // namespace game
