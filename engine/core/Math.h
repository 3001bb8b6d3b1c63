#pragma once
// The engine's math vocabulary: GLM types under the names game code uses.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// Linear RGBA colour with components in [0, 1].
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // From 8-bit channels, as colour tables and "#RRGGBB" texts give them.
    static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

inline constexpr float DEG_TO_RAD = 0.017453292519943295f;
inline constexpr float RAD_TO_DEG = 57.29577951308232f;

// Rotation from Euler degrees: z about Z first, then x about X, then y about Y (q = qY * qX * qZ).
Quaternion EulerToQuaternion(const Vector3& degrees);
// Euler degrees of a rotation by the same convention, each in [0, 360).
Vector3 QuaternionToEuler(const Quaternion& rotation);
// Rotation that turns +Z toward forward with +Y as close to up as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));

Color Lerp(const Color& a, const Color& b, float t);

} // namespace engine
