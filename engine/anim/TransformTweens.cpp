/*
 * Builds move, rotate and scale tweens from a getter and a setter on a transform. Each tween
 * captures a plain pointer and names the same transform as its target, and that binding is what
 * stops the setter from running after the transform is destroyed. Single-axis moves share
 * MoveAxis, and Euler angles become quaternions before the tween is made.
 */
#include "engine/anim/TransformTweens.h"

#include "engine/core/Transform.h"

namespace engine {
namespace {

// The tween is bound to the transform, so these captures never outlive it.
Tween MoveAxis(Transform& transform, int axis, float end, float duration, bool local) {
    // The lambdas run in later frames, after this function has returned, so they hold a copy of
    // this pointer.
    Transform* t = &transform;
    auto get = [t, axis, local] { return (local ? t->LocalPosition() : t->Position())[axis]; };
    auto set = [t, axis, local](float value) {
        // The position is read afresh on each step and one component replaced, so tweens on
        // different axes, such as DoMoveX with DoMoveY, can run together.
        Vector3 position = local ? t->LocalPosition() : t->Position();
        position[axis] = value;
        local ? t->SetLocalPosition(position) : t->SetPosition(position);
    };
    return Tween::To(get, set, end, duration).SetTarget(t);
}

} // namespace

Tween DoMove(Transform& transform, const Vector3& end, float duration) {
    Transform* t = &transform;
    // This writes all three axes, so a single-axis tween running at the same time competes with
    // it, and the one applied later wins.
    return Tween::To([t] { return t->Position(); }, [t](Vector3 value) { t->SetPosition(value); }, end,
                     duration)
        .SetTarget(t);
}
Tween DoMoveX(Transform& transform, float end, float duration) {
    return MoveAxis(transform, 0, end, duration, false);
}
Tween DoMoveY(Transform& transform, float end, float duration) {
    return MoveAxis(transform, 1, end, duration, false);
}
Tween DoMoveZ(Transform& transform, float end, float duration) {
    return MoveAxis(transform, 2, end, duration, false);
}

Tween DoLocalMove(Transform& transform, const Vector3& end, float duration) {
    Transform* t = &transform;
    // Both ends of the move are in the parent's space, so the path goes along with a parent that
    // moves meanwhile.
    return Tween::To([t] { return t->LocalPosition(); }, [t](Vector3 value) { t->SetLocalPosition(value); },
                     end, duration)
        .SetTarget(t);
}
Tween DoLocalMoveX(Transform& transform, float end, float duration) {
    return MoveAxis(transform, 0, end, duration, true);
}
Tween DoLocalMoveY(Transform& transform, float end, float duration) {
    return MoveAxis(transform, 1, end, duration, true);
}
Tween DoLocalMoveZ(Transform& transform, float end, float duration) {
    return MoveAxis(transform, 2, end, duration, true);
}

Tween DoRotate(Transform& transform, const Vector3& endDegrees, float duration) {
    // Only the final orientation survives the conversion, not the number of turns: from no
    // rotation, 270 degrees about one axis turns 90 the other way, and 360 does not turn at all.
    return DoRotateQuaternion(transform, EulerToQuaternion(endDegrees), duration);
}

Tween DoRotateQuaternion(Transform& transform, const Quaternion& end, float duration) {
    Transform* t = &transform;
    return Tween::To([t] { return t->Rotation(); }, [t](Quaternion value) { t->SetRotation(value); }, end,
                     duration)
        .SetTarget(t);
}

Tween DoLocalRotate(Transform& transform, const Vector3& endDegrees, float duration) {
    Transform* t = &transform;
    // The angles are converted once, here, while the start rotation is read through the getter
    // when the tween starts.
    return Tween::To([t] { return t->LocalRotation(); },
                     [t](Quaternion value) { t->SetLocalRotation(value); }, EulerToQuaternion(endDegrees),
                     duration)
        .SetTarget(t);
}

Tween DoScale(Transform& transform, const Vector3& end, float duration) {
    Transform* t = &transform;
    return Tween::To([t] { return t->LocalScale(); }, [t](Vector3 value) { t->SetLocalScale(value); }, end,
                     duration)
        .SetTarget(t);
}

Tween DoScale(Transform& transform, float end, float duration) {
    // One number becomes the end value of all three axes, so a non-uniform scale ends up uniform.
    return DoScale(transform, Vector3(end), duration);
}

} // namespace engine
