/*
 * Shakes the camera by adding a fading bob and roll in LateUpdate and taking them off again in the
 * next Update. Code running between the two sees the camera unshaken, and offsets do not pile up
 * from frame to frame.
 */
#include "game/gameplay/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace upright {

UPRIGHT_COMPONENT(CameraShake);

void CameraShake::DescribeFields(engine::ComponentFields<CameraShake>& fields) {
    fields.Field("rollPerUnit", &CameraShake::rollPerUnit).Field("frequency", &CameraShake::frequency);
}

void CameraShake::Awake() {
    s_Instance = this;
}

void CameraShake::OnEnable() {
    s_Instance = this;
}

void CameraShake::OnDisable() {
    Settle();
    m_left = 0;
}

void CameraShake::Shake(float amplitude, float seconds) {
    if (amplitude <= 0 || seconds <= 0) {
        return;
    }
    // A weaker request does not cut a stronger shake short: halfway through 0.16 this is 0.08, so
    // 0.06 is dropped while 0.10 takes over.
    const float running = m_duration > 0 ? m_amplitude * (m_left / m_duration) : 0.0f;
    if (IsShaking() && amplitude < running) {
        return;
    }
    m_amplitude = amplitude;
    m_duration = seconds;
    m_left = seconds;
    m_phase = 0;
}

void CameraShake::Update() {
    Settle();
}

void CameraShake::Settle() {
    if (!m_applied) {
        return;
    }
    m_applied = false;
    engine::Transform& transform = GetTransform();
    // A camera placed anew since (a revive's snap) keeps its new place.
    engine::Vector3 position = transform.Position();
    // Exact comparison works because m_shakenY was read back from the transform. Height and
    // rotation are tested apart, so moving one still restores the other.
    if (position.y == m_shakenY) {
        position.y -= m_offsetY;
        transform.SetPosition(position);
    }
    if (transform.Rotation() == m_shakenRotation) {
        transform.SetRotation(m_baseRotation);
    }
}

void CameraShake::LateUpdate() {
    if (m_left <= 0) {
        return;
    }
    // Unscaled time lets the shake fade out even when game time is slowed or stopped.
    const float dt = engine::Time::UnscaledDeltaTime();
    m_left = std::max(0.0f, m_left - dt);
    m_phase += dt * frequency;
    // m_left above 0 means Shake has stored a positive duration, so this cannot divide by zero.
    // Squared below, half the time left gives a quarter of the strength.
    const float fade = m_left / m_duration;
    const float strength = m_amplitude * fade * fade;
    // Two sines out of step: the bob and the roll do not move together.
    m_offsetY = strength * std::sin(m_phase * 6.2831853f);
    const float roll = strength * rollPerUnit * std::sin(m_phase * 4.1f + 1.3f);

    engine::Transform& transform = GetTransform();
    engine::Vector3 position = transform.Position();
    position.y += m_offsetY;
    transform.SetPosition(position);
    m_shakenY = transform.Position().y;
    m_baseRotation = transform.Rotation();
    transform.SetRotation(m_baseRotation * engine::EulerToQuaternion(engine::Vector3(0, 0, roll)));
    m_shakenRotation = transform.Rotation();
    m_applied = true;
}

} // namespace upright
