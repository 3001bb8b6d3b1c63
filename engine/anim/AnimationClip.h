#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/Math.h"

namespace engine {

// Keyframed properties of an object tree over time, read from JSON:
//   {"length": 1, "loop": false, "curves": [
//     {"path": "Lid", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [-90, 0, 0]]]},
//     {"path": ".", "component": "Lamp", "property": "intensity", "keys": [[0, 0], [0.5, 2]]}]}
// Transform properties are "position", "rotation" (Euler degrees, turned along the shorter arc between
// keys) and "scale", all local; a component property is one of its registered number fields.
class AnimationClip : public Asset {
public:
    enum class Property { Position, Rotation, Scale, ComponentField };
    struct Key {
        float time;
        Vector3 value; // a number field uses x
    };
    struct Curve {
        std::string path; // object path from the animated object ("." for itself)
        Property property = Property::Position;
        std::string component; // registered component name for a component field
        std::string field;
        std::vector<Key> keys; // sorted by time
        // A rotation curve's keys as quaternions, made at its first sample: characters sample every frame.
        mutable std::vector<Quaternion> turns;
    };

    // nullptr after logging one line per fault, naming the file and the place in it.
    static std::shared_ptr<AnimationClip> Parse(const TemplateJson& json, const std::string& fileName,
                                                const std::string& pointer = "");
    static std::shared_ptr<AnimationClip> Parse(std::string_view json, const std::string& fileName);

    float Length() const { return m_Length; }
    bool Loops() const { return m_Loop; }
    const std::vector<Curve>& Curves() const { return m_Curves; }
    // The value of a curve at a time (held before the first and after the last key).
    static Vector3 Sample(const Curve& curve, float time);

private:
    float m_Length = 0;
    bool m_Loop = false;
    std::vector<Curve> m_Curves;
};

} // namespace engine
