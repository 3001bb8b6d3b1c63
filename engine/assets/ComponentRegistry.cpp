/*
 * Keeps the process-wide table of component types, which can be looked up by name, by C++ type or
 * from a live component. The table is built on first use with Transform already in it, Register
 * adds the rest, and a mutex guards each access after that. The remaining functions supply
 * readable type names and JSON descriptions for messages and parse hex colours.
 */
#include "engine/assets/ComponentRegistry.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Entries are held by unique_ptr so that their addresses stay the same when the vector grows:
// byIndex and the callers of Register and Find keep plain pointers to them.
struct Table {
    std::mutex mutex;
    std::vector<std::unique_ptr<ComponentType>> types;
    // By concrete type index (ComponentCast.h); null where a class is not registered.
    std::vector<const ComponentType*> byIndex;

    void Index(const ComponentType& type) {
        const std::uint32_t index = detail::ConcreteTypeIndex(type.type);
        // Grows just far enough: index 5 in a table of 3 makes it 6 long, with null in the gaps.
        if (index >= byIndex.size()) {
            byIndex.resize(index + 1, nullptr);
        }
        // When one class is registered under two names the first stays, which agrees with the
        // type_index lookup, as that scans in registration order.
        if (byIndex[index] == nullptr) {
            byIndex[index] = &type;
        }
    }
};

// Every object has a Transform; templates set it through these fields rather than adding one.
void DescribeTransform(ComponentType& type) {
    ComponentFields<Transform> fields(type);
    fields.Property("position", &Transform::SetLocalPosition, &Transform::LocalPosition)
        .Property("rotation", &Transform::SetLocalRotation, &Transform::LocalRotation)
        .Property("scale", &Transform::SetLocalScale, &Transform::LocalScale);
}

Table& GetTable() {
    // Static initialisation runs once even with several threads, so the lambda needs no lock. The
    // table is never deleted, so pointers into it hold until the process ends.
    static Table* table = [] {
        auto* created = new Table();
        auto transform = std::make_unique<ComponentType>(
            ComponentType{"Transform",
                          std::type_index(typeid(Transform)),
                          [] {
                              auto made = std::make_unique<Transform>();
                              made->SetContactCallbacks(ContactCallbacksOf<Transform>());
                              return made;
                          },
                          {}});
        DescribeTransform(*transform);
        // Index stores the address of the object itself, which does not change when the unique_ptr
        // is moved into the list on the next line.
        created->Index(*transform);
        created->types.push_back(std::move(transform));
        return created;
    }();
    return *table;
}

} // namespace

const ComponentType* ComponentRegistry::Register(ComponentType type) {
    Table& table = GetTable();
    std::lock_guard lock(table.mutex);
    // Names are unique: a second registration is dropped with a warning, and the caller gets the
    // entry that was there first.
    for (const auto& existing : table.types) {
        if (existing->name == type.name) {
            Log::Warning("ComponentRegistry: component \"" + type.name +
                         "\" registered twice; keeping the first");
            return existing.get();
        }
    }
    table.types.push_back(std::make_unique<ComponentType>(std::move(type)));
    table.Index(*table.types.back());
    return table.types.back().get();
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    Table& table = GetTable();
    std::lock_guard lock(table.mutex);
    for (const auto& type : table.types) {
        if (type->name == name) {
            return type.get();
        }
    }
    return nullptr;
}

const ComponentType* ComponentRegistry::Find(std::type_index typeIndex) {
    Table& table = GetTable();
    std::lock_guard lock(table.mutex);
    for (const auto& type : table.types) {
        if (type->type == typeIndex) {
            return type.get();
        }
    }
    return nullptr;
}

const ComponentType* ComponentRegistry::Find(const Component& component) {
    const std::uint32_t index = component.ConcreteTypeIndex();
    Table& table = GetTable();
    std::lock_guard lock(table.mutex);
    // A direct index instead of a scan. Null means the class is not registered, whether its index
    // lies past the end or in a gap. The lock is needed because Register may reallocate the
    // vector.
    return index < table.byIndex.size() ? table.byIndex[index] : nullptr;
}

std::vector<std::string> ComponentRegistry::Names() {
    Table& table = GetTable();
    std::lock_guard lock(table.mutex);
    std::vector<std::string> names;
    for (const auto& type : table.types) {
        names.push_back(type->name);
    }
    // Sorted so that the result does not depend on the order of registration.
    std::sort(names.begin(), names.end());
    return names;
}

// Prefers the registered name, which is the one templates use, and falls back to the C++ class
// name.
std::string ComponentTypeNameOf(const std::type_info& type) {
    const ComponentType* found = ComponentRegistry::Find(std::type_index(type));
    if (found != nullptr) {
        return found->name;
    }
    int status = 0;
    // The result is allocated with malloc, hence the free below, which accepts null. If demangling
    // fails, the mangled name is used.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    // Drop namespaces: errors read "object \"Lid\" has no Collider".
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Scalars are shown with their value and texts keep their JSON quotes; arrays give only their
// length and objects no content, which keeps messages short.
std::string DescribeJson(const TemplateJson& value) {
    switch (value.type()) {
    case TemplateJson::value_t::null:
        return "null";
    case TemplateJson::value_t::boolean:
        return "a boolean (" + value.dump() + ")";
    case TemplateJson::value_t::number_integer:
    case TemplateJson::value_t::number_unsigned:
    case TemplateJson::value_t::number_float:
        return "a number (" + value.dump() + ")";
    case TemplateJson::value_t::string:
        return "a text (" + value.dump() + ")";
    case TemplateJson::value_t::array:
        return "an array of " + std::to_string(value.size());
    case TemplateJson::value_t::object:
        return "an object";
    default:
        return "an unsupported value";
    }
}

// Takes # and six or eight hex digits in either case; out is written only on success.
bool FieldCodec<Color>::ParseHex(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    int channels[4] = {0, 0, 0, 255};
    // Each pass reads the two digits after i into channel i / 2. "#FF8000" gives 255, 128 and 0,
    // then stops at i = 6 because 7 < 7 fails, so alpha keeps its preset 255. With nine characters
    // a fourth pass reads alpha.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        int value = 0;
        for (std::size_t j = 1; j <= 2; ++j) {
            const char c = text[i + j];
            int digit = -1;
            if (c >= '0' && c <= '9') {
                digit = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                digit = c - 'a' + 10;
            } else if (c >= 'A' && c <= 'F') {
                digit = c - 'A' + 10;
            }
            if (digit < 0) {
                return false;
            }
            value = value * 16 + digit;
        }
        channels[i / 2] = value;
    }
    out = Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

} // namespace engine
