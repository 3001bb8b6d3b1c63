#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/FieldCodec.h"

namespace engine {

class Component;

// One reflected field of a component type, type-erased: templates check and set it from JSON, clones copy it.
struct FieldDescriptor {
    std::string name;
    // What the JSON value must be, for error texts ("a number", "an array of 3 numbers").
    std::string kind;
    // Whether a JSON value fits; returns an empty text or what is wrong. Runs at load time, off the main
    // thread.
    std::function<std::string(const TemplateJson&, const FieldContext&)> check;
    // Sets the field on a component from a checked value; returns an empty text or what is wrong.
    std::function<std::string(Component&, const TemplateJson&, const FieldContext&)> read;
    // Copies the field from one live component to another of the same type; empty when not copyable.
    std::function<void(const Component&, Component&, const CloneMap&)> copy;
};

// A registered component type: the name templates use, how to make one, and its fields in declaration order.
struct ComponentType {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldDescriptor> fields;

    const FieldDescriptor* FindField(std::string_view fieldName) const {
        for (const auto& field : fields) {
            if (field.name == fieldName) {
                return &field;
            }
        }
        return nullptr;
    }
};

} // namespace engine
