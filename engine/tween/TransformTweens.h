#pragma once
// Tweens of a transform's placement. Each is bound to the transform: it ends
// quietly once the transform's object is destroyed, and
// Tweens::KillTweensOf(transform) ends it (pass the transform, not its game
// object). Positions are in world space unless the name says Local.
//
//   Tweens::LocalMove(*transform, {0, 75, 0}, 0.05f).SetEase(Ease::Linear);
//   Tweens::Scale(*transform, 1.2f, 0.25f).SetEase(Ease::OutBack).OnComplete(done);
//   Tweens::LocalRotate(*pin, {0, 0, 0}, 0.2f);
#include "engine/math/Vector3.h"
#include "engine/object/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace engine {

/// How a rotation tween reaches its target angles.
enum class RotateMode : unsigned char {
    Shortest, // each angle takes the short way round (at most 180 degrees)
    Full,     // each angle moves by end - start as written (spins past 360 allowed)
};

namespace Tweens {

Tween Move(Transform& transform, Vector3 to, float seconds);
Tween MoveX(Transform& transform, float x, float seconds);
Tween MoveY(Transform& transform, float y, float seconds);
Tween MoveZ(Transform& transform, float z, float seconds);
Tween LocalMove(Transform& transform, Vector3 to, float seconds);
Tween LocalMoveX(Transform& transform, float x, float seconds);
Tween LocalMoveY(Transform& transform, float y, float seconds);
Tween LocalMoveZ(Transform& transform, float z, float seconds);

/// Local scale to a vector, to a uniform value, or one axis.
Tween Scale(Transform& transform, Vector3 to, float seconds);
Tween Scale(Transform& transform, float uniform, float seconds);
Tween ScaleX(Transform& transform, float x, float seconds);
Tween ScaleY(Transform& transform, float y, float seconds);
Tween ScaleZ(Transform& transform, float z, float seconds);

/// World / local rotation to Euler angles (degrees), interpolating the angles.
Tween Rotate(Transform& transform, Vector3 eulerAngles, float seconds, RotateMode mode = RotateMode::Shortest);
Tween LocalRotate(Transform& transform, Vector3 eulerAngles, float seconds,
                  RotateMode mode = RotateMode::Shortest);
/// Turns by Euler angles (degrees) about the transform's own axes, from where it is
/// when the tween starts; any amount (several turns) is kept.
Tween RotateBy(Transform& transform, Vector3 eulerAngles, float seconds);
Tween LocalRotateBy(Transform& transform, Vector3 eulerAngles, float seconds);

/// Shakes the local scale by `punch` and settles back where it was: `vibrato`
/// swings that fade out, the ones below the rest scale shrunk by `elasticity`
/// (0: never below, 1: as far as above). Linear ease unless set otherwise.
Tween PunchScale(Transform& transform, Vector3 punch, float seconds, int vibrato = 10, float elasticity = 1.0f);

} // namespace Tweens
} // namespace engine
