#pragma once
// How each kind of field value is read from template JSON, checked, and copied between live components.
// A specialisation per value type; component registrations pick the right one from the member's type.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/FieldContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

// Templates keep document order, so fields are applied in the order they were written.
using TemplateJson = nlohmann::ordered_json;

// Loads a resource by path for a resource-reference field (defined with Resources).
std::shared_ptr<Asset> LoadResourceForField(const std::type_info& type, const std::string& path);
// A readable short name of a JSON value's type, for error texts ("a string", "an array of 2").
std::string DescribeJson(const TemplateJson& value);
// The type name of a C++ component type as the registry knows it, or its mangled name.
std::string ComponentTypeNameOf(const std::type_info& type);

// The codec of one field value type T: four static operations.
//   Kind()                    T in words, for error texts ("an integer").
//   Check(json, context)      "" when the JSON value can become a T, else what is wrong; changes nothing.
//   Read(json, out, context)  once Check passed: writes the value into out; "" or what is wrong.
//   Copy(from, to, clones)    copies a live value to a clone, mapping references into the cloned tree.
template <typename T, typename Enable = void> struct FieldCodec; // no codec: this type cannot be a field

namespace detail {
inline std::string Expected(std::string_view kind, const TemplateJson& value) {
    return "expected " + std::string(kind) + ", got " + DescribeJson(value);
}
inline bool IsNumberArray(const TemplateJson& value, std::size_t minSize, std::size_t maxSize) {
    if (!value.is_array() || value.size() < minSize || value.size() > maxSize) {
        return false;
    }
    for (const auto& item : value) {
        if (!item.is_number()) {
            return false;
        }
    }
    return true;
}
} // namespace detail

template <> struct FieldCodec<bool> {
    static std::string Kind() { return "a boolean"; }
    static std::string Check(const TemplateJson& v, const FieldContext&) {
        return v.is_boolean() ? "" : detail::Expected(Kind(), v);
    }
    static std::string Read(const TemplateJson& v, bool& out, const FieldContext&) {
        out = v.get<bool>();
        return "";
    }
    static void Copy(const bool& from, bool& to, const CloneMap&) { to = from; }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string Kind() { return "an integer"; }
    static std::string Check(const TemplateJson& v, const FieldContext&) {
        if (v.is_number_unsigned()) {
            return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                       ? ""
                       : "integer " + v.dump() + " out of range";
        }
        if (v.is_number_integer()) {
            const auto wide = v.get<std::int64_t>();
            if (wide < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                (wide > 0 && static_cast<std::uint64_t>(wide) > std::numeric_limits<T>::max())) {
                return "integer " + v.dump() + " out of range";
            }
            return "";
        }
        if (v.is_number_float()) {
            const double value = v.get<double>();
            if (std::floor(value) != value) {
                return detail::Expected(Kind(), v);
            }
            // T holds exactly [min, 2^digits); both bounds are powers of two, so exact as doubles.
            const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
            const double lowest = std::is_signed_v<T> ? -limit : 0.0;
            return value >= lowest && value < limit ? "" : "integer " + v.dump() + " out of range";
        }
        return detail::Expected(Kind(), v);
    }
    static std::string Read(const TemplateJson& v, T& out, const FieldContext& context) {
        if (std::string problem = Check(v, context); !problem.empty()) {
            return problem;
        }
        if (v.is_number_unsigned()) {
            out = static_cast<T>(v.get<std::uint64_t>());
        } else if (v.is_number_integer()) {
            out = static_cast<T>(v.get<std::int64_t>());
        } else {
            out = static_cast<T>(v.get<double>());
        }
        return "";
    }
    static void Copy(const T& from, T& to, const CloneMap&) { to = from; }
};

template <typename T> struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::string Kind() { return "a number"; }
    static std::string Check(const TemplateJson& v, const FieldContext&) {
        return v.is_number() ? "" : detail::Expected(Kind(), v);
    }
    static std::string Read(const TemplateJson& v, T& out, const FieldContext&) {
        out = v.get<T>();
        return "";
    }
    static void Copy(const T& from, T& to, const CloneMap&) { to = from; }
};

template <> struct FieldCodec<std::string> {
    static std::string Kind() { return "a text"; }
    static std::string Check(const TemplateJson& v, const FieldContext&) {
        return v.is_string() ? "" : detail::Expected(Kind(), v);
    }
    static std::string Read(const TemplateJson& v, std::string& out, const FieldContext&) {
        out = v.get<std::string>();
        return "";
    }
    static void Copy(const std::string& from, std::string& to, const CloneMap&) { to = from; }
};

// Vectors are arrays of numbers: [x, y], [x, y, z], [x, y, z, w].
template <int N> struct VectorFieldCodec {
    using Vec = glm::vec<N, float, glm::defaultp>;
    static std::string Kind() { return "an array of " + std::to_string(N) + " numbers"; }
    static std::string Check(const TemplateJson& v, const FieldContext&) {
        return detail::IsNumberArray(v, N, N) ? "" : detail::Expected(Kind(), v);
    }
    static std::string Read(const TemplateJson& v, Vec& out, const FieldContext&) {
        for (int i = 0; i < N; ++i) {
            out[i] = v[i].get<float>();
        }
        return "";
    }
    static void Copy(const Vec& from, Vec& to, const CloneMap&) { to = from; }
};
template <> struct FieldCodec<Vector2> : VectorFieldCodec<2> {};
template <> struct FieldCodec<Vector3> : VectorFieldCodec<3> {};
template <> struct FieldCodec<Vector4> : VectorFieldCodec<4> {};

// Rotations are authored as Euler degrees [x, y, z] (the engine's order), or as a quaternion [x, y, z, w].
template <> struct FieldCodec<Quaternion> {
    static std::string Kind() { return "Euler degrees [x, y, z] or a quaternion [x, y, z, w]"; }
    static std::string Check(const TemplateJson& v, const FieldContext&) {
        return detail::IsNumberArray(v, 3, 4) ? "" : detail::Expected(Kind(), v);
    }
    static std::string Read(const TemplateJson& v, Quaternion& out, const FieldContext&) {
        if (v.size() == 3) {
            out = EulerToQuaternion({v[0].get<float>(), v[1].get<float>(), v[2].get<float>()});
        } else {
            out = glm::normalize(
                Quaternion(v[3].get<float>(), v[0].get<float>(), v[1].get<float>(), v[2].get<float>()));
        }
        return "";
    }
    static void Copy(const Quaternion& from, Quaternion& to, const CloneMap&) { to = from; }
};

// Colours are [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <> struct FieldCodec<Color> {
    static std::string Kind() { return "a colour ([r, g, b, a] or \"#RRGGBBAA\")"; }
    static bool ParseHex(const std::string& text, Color& out);
    static std::string Check(const TemplateJson& v, const FieldContext&) {
        Color ignored;
        if (detail::IsNumberArray(v, 3, 4) || (v.is_string() && ParseHex(v.get<std::string>(), ignored))) {
            return "";
        }
        return detail::Expected(Kind(), v);
    }
    static std::string Read(const TemplateJson& v, Color& out, const FieldContext&) {
        if (v.is_string()) {
            ParseHex(v.get<std::string>(), out);
        } else {
            out = Color(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                        v.size() == 4 ? v[3].get<float>() : 1.0f);
        }
        return "";
    }
    static void Copy(const Color& from, Color& to, const CloneMap&) { to = from; }
};

// Arrays of any field kind.
template <typename T> struct FieldCodec<std::vector<T>> {
    static std::string Kind() { return "an array of " + FieldCodec<T>::Kind(); }
    static std::string Check(const TemplateJson& v, const FieldContext& context) {
        if (!v.is_array()) {
            return detail::Expected(Kind(), v);
        }
        for (std::size_t i = 0; i < v.size(); ++i) {
            std::string error = FieldCodec<T>::Check(v[i], context);
            if (!error.empty()) {
                return "item " + std::to_string(i) + ": " + error;
            }
        }
        return "";
    }
    static std::string Read(const TemplateJson& v, std::vector<T>& out, const FieldContext& context) {
        std::vector<T> items(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            T item{};
            std::string error = FieldCodec<T>::Read(v[i], item, context);
            if (!error.empty()) {
                return "item " + std::to_string(i) + ": " + error;
            }
            items[i] = std::move(item);
        }
        out = std::move(items);
        return "";
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, const CloneMap& map) {
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) {
            FieldCodec<T>::Copy(from[i], to[i], map);
        }
    }
};

// References to an object or component of the same template are paths from the template's root
// ("." for the root itself, "Body/Cap" for a grandchild); null clears the reference.
template <typename T> struct FieldCodec<Ref<T>> {
    static std::string Kind() { return "a path to an object of this template (or null)"; }
    static std::string Check(const TemplateJson& v, const FieldContext& context) {
        if (v.is_null()) {
            return "";
        }
        if (!v.is_string()) {
            return detail::Expected(Kind(), v);
        }
        if (!context.HasObject(v.get<std::string>())) {
            return "dangling reference: no object at path \"" + v.get<std::string>() + "\" in this template";
        }
        return "";
    }
    static std::string Read(const TemplateJson& v, Ref<T>& out, const FieldContext& context) {
        if (v.is_null()) {
            out = nullptr;
            return "";
        }
        GameObject* object = context.FindObject(v.get<std::string>());
        if (object == nullptr) {
            return "dangling reference: no object at path \"" + v.get<std::string>() + "\" in this template";
        }
        if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
            out = Ref<T>(object);
        } else if constexpr (std::is_same_v<T, Transform>) {
            out = Ref<T>(&object->GetTransform());
        } else {
            T* component = object->GetComponent<T>();
            if (component == nullptr) {
                return "object \"" + v.get<std::string>() + "\" has no " + ComponentTypeNameOf(typeid(T));
            }
            out = Ref<T>(component);
        }
        return "";
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, const CloneMap& map) {
        T* source = from.Get();
        to = source == nullptr ? Ref<T>() : Ref<T>(static_cast<T*>(map.Map(source)));
    }
};

// References to packaged resources are resource paths without extension ("Texture/Wood"); null for none.
// A missing resource is an error of the field, the field stays empty.
template <typename T> struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static std::string Kind() { return "a resource path (or null)"; }
    static std::string Check(const TemplateJson& v, const FieldContext&) {
        return v.is_null() || v.is_string() ? "" : detail::Expected(Kind(), v);
    }
    static std::string Read(const TemplateJson& v, std::shared_ptr<T>& out, const FieldContext&) {
        if (v.is_null()) {
            out = nullptr;
            return "";
        }
        out = std::dynamic_pointer_cast<T>(LoadResourceForField(typeid(T), v.get<std::string>()));
        return out ? "" : "missing resource \"" + v.get<std::string>() + "\"";
    }
    static void Copy(const std::shared_ptr<T>& from, std::shared_ptr<T>& to, const CloneMap&) { to = from; }
};

} // namespace engine
