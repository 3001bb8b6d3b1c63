/*
 * Turns clip JSON into curves of timed keys and works out a curve's value at a given moment. The
 * text form of Parse only decodes the JSON and hands the document to the other form, which checks
 * it and builds the clip. A clip that is returned has finite, non-empty keys sorted by time in
 * every curve, and Sample relies on that order for its binary search. One fault is enough to
 * refuse the clip, but checking goes on past a bad curve or key so that one load can report
 * several.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ValueTweenCore.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Reads a plain number into x, or three numbers into the vector. Finiteness is tested after the
// narrowing to float, since a JSON number such as 1e39 fits a double but not a float. On failure
// out may be partly written, so the caller must drop it.
bool ReadKeyValue(const TemplateJson& value, bool number, Vector3& out) {
    if (number) {
        if (!value.is_number()) {
            return false;
        }
        out = Vector3(value.get<float>(), 0, 0);
        return std::isfinite(out.x);
    }
    if (!value.is_array() || value.size() != 3) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (!value[i].is_number()) {
            return false;
        }
        out[i] = value[i].get<float>();
        if (!std::isfinite(out[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view json, const std::string& fileName) {
    TemplateJson document;
    try {
        document = TemplateJson::parse(json.begin(), json.end());
    } catch (const std::exception& error) {
        Log::Error("AnimationClip " + fileName + ": bad JSON: " + error.what());
        return nullptr;
    }
    return Parse(document, fileName);
}

// pointer is the place of this clip inside the document being loaded. It goes in front of each
// reported place, so a fault in a clip nested in a larger document is logged with its full
// position.
std::shared_ptr<AnimationClip> AnimationClip::Parse(const TemplateJson& json, const std::string& fileName,
                                                    const std::string& pointer) {
    bool ok = true;
    const auto fail = [&](const std::string& at, const std::string& what) {
        Log::Error("AnimationClip " + fileName + " at " + (at.empty() ? "/" : at) + ": " + what);
        ok = false;
    };
    if (!json.is_object()) {
        fail(pointer, "expected an object, got " + DescribeJson(json));
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    const auto curves = json.find("curves");
    if (curves == json.end() || !curves->is_array()) {
        fail(pointer + "/curves", "expected an array of curves");
        return nullptr;
    }
    if (auto loop = json.find("loop"); loop != json.end()) {
        loop->is_boolean() ? void(clip->m_Loop = loop->get<bool>())
                           : fail(pointer + "/loop", "expected a boolean");
    }
    float lastKey = 0;
    for (std::size_t i = 0; i < curves->size(); ++i) {
        const TemplateJson& entry = (*curves)[i];
        const std::string at = pointer + "/curves/" + std::to_string(i);
        if (!entry.is_object() || !entry.contains("property") || !entry["property"].is_string()) {
            fail(at, "a curve needs a \"property\" text");
            continue;
        }
        Curve curve;
        curve.path = ".";
        if (auto path = entry.find("path"); path != entry.end()) {
            if (!path->is_string()) {
                fail(at + "/path", "expected a path text, got " + path->dump());
                continue;
            }
            curve.path = path->get<std::string>();
        }
        const std::string property = entry["property"].get<std::string>();
        // A component entry turns property into a field name, so even "position" then means a
        // field of that component and not the transform.
        if (entry.contains("component")) {
            if (!entry["component"].is_string()) {
                fail(at + "/component", "expected a component name");
                continue;
            }
            curve.property = Property::ComponentField;
            curve.component = entry["component"].get<std::string>();
            curve.field = property;
        } else if (property == "position") {
            curve.property = Property::Position;
        } else if (property == "rotation") {
            curve.property = Property::Rotation;
        } else if (property == "scale") {
            curve.property = Property::Scale;
        } else {
            fail(at + "/property",
                 "unknown transform property \"" + property + "\" (position, rotation, scale)");
            continue;
        }
        const auto keys = entry.find("keys");
        if (keys == entry.end() || !keys->is_array() || keys->empty()) {
            fail(at + "/keys", "expected a non-empty array of [time, value] keys");
            continue;
        }
        const bool number = curve.property == Property::ComponentField;
        for (std::size_t k = 0; k < keys->size(); ++k) {
            const TemplateJson& key = (*keys)[k];
            Key parsed{};
            // Times are finite: an infinite key would leave no key after it for a time to fall before.
            if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !(key[0].get<float>() >= 0) ||
                !std::isfinite(key[0].get<float>()) || !ReadKeyValue(key[1], number, parsed.value)) {
                fail(at + "/keys/" + std::to_string(k), std::string("expected [time, ") +
                                                            (number ? "number" : "[x, y, z]") + "], got " +
                                                            key.dump());
                continue;
            }
            parsed.time = key[0].get<float>();
            lastKey = std::max(lastKey, parsed.time);
            curve.keys.push_back(parsed);
        }
        // Stable, so keys at the same time keep their written order and make a jump: with [0.5, 0]
        // followed by [0.5, 2] the value arrives at 0 and leaves from 2.
        std::stable_sort(curve.keys.begin(), curve.keys.end(),
                         [](const Key& a, const Key& b) { return a.time < b.time; });
        clip->m_Curves.push_back(std::move(curve));
    }
    // Without a written length the clip ends at its latest key: curves ending at 0.5 and 2 seconds
    // give 2. A written length replaces this and may be shorter or longer than the keys.
    clip->m_Length = lastKey;
    if (auto length = json.find("length"); length != json.end()) {
        if (length->is_number() && length->get<float>() >= 0 && std::isfinite(length->get<float>())) {
            clip->m_Length = length->get<float>();
        } else {
            fail(pointer + "/length", "expected a length in seconds");
        }
    }
    return ok ? clip : nullptr;
}

Vector3 AnimationClip::Sample(const Curve& curve, float time) {
    const auto& keys = curve.keys;
    if (keys.empty()) {
        return Vector3(0);
    }
    if (!(time > keys.front().time)) { // NaN included: it compares false with every key
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The two checks above rule out both ends, so next is neither the first key nor the end
    // iterator, and a.time <= time < b.time. With keys at 0, 1 and 3 and time 1.5, a is the key at
    // 1, b the key at 3, and t is 0.25.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    const float t = span > 0 ? (time - a.time) / span : 1.0f;
    if (curve.property == Property::Rotation) {
        // Filled on first use, although the curve is const. The count is the only sign of a stale
        // cache, so a key value changed in place afterwards would go unnoticed.
        if (curve.turns.size() != keys.size()) {
            curve.turns.clear();
            for (const Key& key : keys) {
                curve.turns.push_back(EulerToQuaternion(key.value));
            }
        }
        const auto at = static_cast<std::size_t>(next - keys.begin());
        return QuaternionToEuler(Interpolate(curve.turns[at - 1], curve.turns[at], t));
    }
    return Interpolate(a.value, b.value, t);
}

} // namespace engine
