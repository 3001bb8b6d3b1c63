#pragma once
// Tweens of a transform's placement, bound to the transform so they die with it.
#include "engine/anim/Tween.h"
#include "engine/core/Math.h"

namespace engine {

class Transform;

// World position.
Tween DoMove(Transform& transform, const Vector3& end, float duration);
Tween DoMoveX(Transform& transform, float end, float duration);
Tween DoMoveY(Transform& transform, float end, float duration);
Tween DoMoveZ(Transform& transform, float end, float duration);
// Local position.
Tween DoLocalMove(Transform& transform, const Vector3& end, float duration);
Tween DoLocalMoveX(Transform& transform, float end, float duration);
Tween DoLocalMoveY(Transform& transform, float end, float duration);
Tween DoLocalMoveZ(Transform& transform, float end, float duration);
// World rotation to Euler degrees (or a quaternion), along the shorter arc.
Tween DoRotate(Transform& transform, const Vector3& endDegrees, float duration);
Tween DoRotateQuaternion(Transform& transform, const Quaternion& end, float duration);
Tween DoLocalRotate(Transform& transform, const Vector3& endDegrees, float duration);
// Local scale.
Tween DoScale(Transform& transform, const Vector3& end, float duration);
Tween DoScale(Transform& transform, float end, float duration);

} // namespace engine
