#pragma once
#include <functional>

#include "engine/anim/TweenCore.h"
#include "engine/core/Math.h"

namespace engine {

// Interpolation of each tweenable value kind; t may leave [0, 1] for overshooting eases.
inline float Interpolate(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 Interpolate(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * t;
}
inline Vector3 Interpolate(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
inline Vector4 Interpolate(const Vector4& a, const Vector4& b, float t) {
    return a + (b - a) * t;
}
inline Color Interpolate(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Spherical, along the shorter of the two arcs.
Quaternion Interpolate(const Quaternion& a, const Quaternion& b, float t);

// A tween of one value from its value at start to an end value, read and written through callables.
template <typename T> class ValueTweenCore : public TweenCore {
public:
    ValueTweenCore(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
        : m_Getter(std::move(getter)), m_Setter(std::move(setter)), m_End(end), m_Duration(duration) {}

    float CycleDuration() const override { return m_Duration; }

protected:
    void Capture() override { m_Start = m_Getter ? m_Getter() : T{}; }
    void Apply(float within, bool forward) override {
        float progress = m_Duration > 0 ? within / m_Duration : 1.0f;
        if (!forward) {
            progress = 1.0f - progress;
        }
        if (m_Setter) {
            m_Setter(Interpolate(m_Start, m_End, ApplyEase(ease, progress)));
        }
    }

private:
    std::function<T()> m_Getter;
    std::function<void(T)> m_Setter;
    T m_Start{};
    T m_End;
    float m_Duration;
};

} // namespace engine
