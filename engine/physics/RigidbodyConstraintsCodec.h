/*
 * Translates a template's array of flag names into one RigidbodyConstraints value. Find looks a
 * single name up in NAMES, Check runs it over the whole array to produce an error text, and Read
 * calls Check before it merges the flags with bitwise or. An empty error string means success in
 * both Check and Read.
 */
#pragma once
// Freeze flags in templates: an array of flag names, ["FreezePositionZ", "FreezeRotationX"] ([] for none).
#include <array>
#include <string>
#include <utility>

#include "engine/assets/FieldCodec.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

template <> struct FieldCodec<RigidbodyConstraints> {
    static constexpr std::array<std::pair<const char*, RigidbodyConstraints>, 11> NAMES{{
        {"None", RigidbodyConstraints::None},
        {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
        {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
        {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
        {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
        {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
        {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
        {"FreezePosition", RigidbodyConstraints::FreezePosition},
        {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
        {"FreezeAll", RigidbodyConstraints::FreezeAll},
        {"", RigidbodyConstraints::None},
    }};

    static std::string Kind() { return "an array of freeze flag names"; }
    // Compares the exact spelling, case included, and leaves out untouched when it returns false.
    static bool Find(const TemplateJson& item, RigidbodyConstraints& out) {
        if (!item.is_string() || item.get<std::string>().empty()) {
            return false;
        }
        for (const auto& [name, flag] : NAMES) {
            if (item.get<std::string>() == name) {
                out = flag;
                return true;
            }
        }
        return false;
    }
    static std::string Check(const TemplateJson& v, const FieldContext&) {
        if (!v.is_array()) {
            return detail::Expected(Kind(), v);
        }
        // Stops at the first element that Find rejects and quotes it in the error; an empty array
        // passes.
        for (const TemplateJson& item : v) {
            RigidbodyConstraints ignored{};
            if (!Find(item, ignored)) {
                return "unknown freeze flag " + item.dump();
            }
        }
        return "";
    }
    static std::string Read(const TemplateJson& v, RigidbodyConstraints& out, const FieldContext& context) {
        std::string error = Check(v, context);
        if (!error.empty()) {
            return error;
        }
        // The elements have passed Check by now, so Find's result needs no test, and a failed Read
        // has left out as it was. Repeated names change nothing: FreezePositionZ (8) with
        // FreezeRotationX (16) gives 24, however often either occurs.
        RigidbodyConstraints flags = RigidbodyConstraints::None;
        for (const TemplateJson& item : v) {
            RigidbodyConstraints flag{};
            Find(item, flag);
            flags = flags | flag;
        }
        out = flags;
        return "";
    }
    static void Copy(const RigidbodyConstraints& from, RigidbodyConstraints& to, const CloneMap&) {
        to = from;
    }
};

} // namespace engine
