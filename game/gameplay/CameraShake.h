#pragma once
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace upright {

// On the main camera beside CameraFollow: a short shake that bobs the camera up and down and rolls it a
// little, fading out over its time. It never moves the camera along x, so the follow is untouched, and
// each frame's shake is taken back before the next frame's updates, so nothing else sees it.
class CameraShake : public engine::Component {
public:
    std::string_view TypeName() const override { return "CameraShake"; }
    static void DescribeFields(engine::ComponentFields<CameraShake>& fields);

    // The live camera shake, or nullptr.
    static CameraShake* Instance() { return s_Instance.Get(); }

    // Shakes by up to amplitude units (and amplitude × rollPerUnit degrees of roll) for seconds of
    // unscaled time; a stronger shake replaces a weaker one still running, a weaker one is ignored.
    void Shake(float amplitude, float seconds);
    bool IsShaking() const { return m_left > 0; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    // Takes back what the last frame's shake added, unless something has placed the camera since.
    void Settle();

    float rollPerUnit = 8.0f;
    float frequency = 22.0f;

    float m_amplitude = 0;
    float m_duration = 0;
    float m_left = 0;
    float m_phase = 0;
    bool m_applied = false;
    float m_offsetY = 0;
    float m_shakenY = 0;
    engine::Quaternion m_baseRotation{1, 0, 0, 0};
    engine::Quaternion m_shakenRotation{1, 0, 0, 0};

    static inline engine::Ref<CameraShake> s_Instance;
};

} // namespace upright
