/*
 * Builds the type-erased field descriptors of a component type from member pointers, setters with
 * getters, or callables. Each call packs closures for checking, reading and copying into a
 * FieldDescriptor, appends it to the ComponentType given at construction and returns the builder
 * for chaining. The closures capture by value and keep no link to the builder, so they outlive it.
 * They receive a Component and cast it down to C unchecked, so a descriptor must only be used on
 * components of its own type.
 */
#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/ComponentType.h"

namespace engine {

// Declares the fields of component type C, each bound to a member or to a setter and getter. Handed to
// C::DescribeFields by the registry; the value type picks how the field reads (see FieldCodec).
template <typename C> class ComponentFields {
public:
    explicit ComponentFields(ComponentType& type) : m_Type(type) {}

    // A field stored in a data member (of C or a base of C).
    template <typename T, typename Owner> ComponentFields& Field(std::string name, T Owner::*member) {
        // Owner is deduced from the member pointer; for an inherited member it is the base class,
        // hence the base-of test rather than an equality test.
        static_assert(std::is_base_of_v<Owner, C>);
        using Codec = FieldCodec<T>;
        FieldDescriptor field{std::move(name), Codec::Kind(), &Codec::Check, {}, {}};
        // The codec writes straight into the live member, so whatever it leaves there on an error
        // stays: a missing resource leaves a null pointer.
        field.read = [member](Component& component, const TemplateJson& value, const FieldContext& context) {
            return Codec::Read(value, static_cast<C&>(component).*member, context);
        };
        field.copy = [member](const Component& from, Component& to, const CloneMap& map) {
            Codec::Copy(static_cast<const C&>(from).*member, static_cast<C&>(to).*member, map);
        };
        m_Type.fields.push_back(std::move(field));
        return *this;
    }

    // A field set through a setter and read back through a getter (for clones); the getter may be nullptr.
    template <typename S, typename G, typename SetOwner, typename GetOwner>
    ComponentFields& Property(std::string name, void (SetOwner::*setter)(S), G (GetOwner::*getter)() const) {
        // T is the setter's parameter without const and reference: a setter taking const Vector3&
        // selects the codec of Vector3. The getter's result only has to convert to T.
        static_assert(std::is_base_of_v<SetOwner, C> && std::is_base_of_v<GetOwner, C>);
        using T = std::remove_cvref_t<S>;
        using Codec = FieldCodec<T>;
        FieldDescriptor field{std::move(name), Codec::Kind(), &Codec::Check, {}, {}};
        field.read = [setter](Component& component, const TemplateJson& value, const FieldContext& context) {
            // Parsed into a temporary first: on an error the setter is not called and the
            // component keeps its old value.
            T parsed{};
            std::string error = Codec::Read(value, parsed, context);
            if (error.empty()) {
                (static_cast<C&>(component).*setter)(std::move(parsed));
            }
            return error;
        };
        // Without a getter copy stays an empty function, which marks the field as not copyable.
        // Calling it would throw, so code that copies fields must test it first.
        if (getter != nullptr) {
            field.copy = [setter, getter](const Component& from, Component& to, const CloneMap& map) {
                // The value passes through the codec between getter and setter so that a Ref is
                // mapped into the cloned tree; handing it over directly would leave the clone
                // pointing at the source's objects.
                T copied{};
                Codec::Copy(T((static_cast<const C&>(from).*getter)()), copied, map);
                (static_cast<C&>(to).*setter)(std::move(copied));
            };
        }
        m_Type.fields.push_back(std::move(field));
        return *this;
    }

    // A field set and read back through callables, for settings that member pointers cannot name (members of
    // nested structs, pairs of values behind one setter).
    template <typename T>
    ComponentFields& Accessor(std::string name, std::function<void(C&, T)> set,
                              std::function<T(const C&)> get) {
        using Codec = FieldCodec<T>;
        FieldDescriptor field{std::move(name), Codec::Kind(), &Codec::Check, {}, {}};
        field.read = [set](Component& component, const TemplateJson& value, const FieldContext& context) {
            T parsed{};
            std::string error = Codec::Read(value, parsed, context);
            if (error.empty()) {
                set(static_cast<C&>(component), std::move(parsed));
            }
            return error;
        };
        // Unlike Property, copy is set unconditionally, so get must hold a callable: an empty
        // std::function throws once a copy runs.
        field.copy = [set, get](const Component& from, Component& to, const CloneMap& map) {
            T copied{};
            Codec::Copy(get(static_cast<const C&>(from)), copied, map);
            set(static_cast<C&>(to), std::move(copied));
        };
        m_Type.fields.push_back(std::move(field));
        return *this;
    }

    // An enumeration authored by name, set and read back through callables.
    template <typename E>
    ComponentFields& EnumAccessor(std::string name, std::vector<std::pair<std::string, E>> names,
                                  std::function<void(C&, E)> set, std::function<E(const C&)> get) {
        static_assert(std::is_enum_v<E>);
        // The wrappers do the cast to C, so EnumField can work on plain Components. Copying passes
        // the enumerator itself, so a value absent from names still reaches the clone.
        return EnumField<E>(
            std::move(name), std::move(names),
            [set](Component& c, E value) { set(static_cast<C&>(c), value); },
            [set, get](const Component& from, Component& to) {
                set(static_cast<C&>(to), get(static_cast<const C&>(from)));
            });
    }

    // An enumeration stored in a data member, authored by name: {"Loop", Mode::Loop}, {"Once", Mode::Once}.
    template <typename E, typename Owner>
    ComponentFields& Enum(std::string name, E Owner::*member, std::vector<std::pair<std::string, E>> names) {
        static_assert(std::is_enum_v<E> && std::is_base_of_v<Owner, C>);
        return EnumField<E>(
            std::move(name), std::move(names),
            [member](Component& c, E value) { static_cast<C&>(c).*member = value; },
            [member](const Component& from, Component& to) {
                static_cast<C&>(to).*member = static_cast<const C&>(from).*member;
            });
    }

private:
    // Common path of Enum and EnumAccessor, needed because FieldCodec has no specialisation for
    // enumerations. The names serve for JSON only; copying never looks at them.
    template <typename E, typename Set, typename Copy>
    ComponentFields& EnumField(std::string name, std::vector<std::pair<std::string, E>> names, Set set,
                               Copy copy) {
        // For the names Loop and Once this gives: one of "Loop", "Once". The text serves both as
        // the field's kind and in the check's error.
        std::string expected = "one of";
        for (std::size_t i = 0; i < names.size(); ++i) {
            expected += (i == 0 ? " \"" : ", \"") + names[i].first + "\"";
        }
        // Matches the exact text, case included, and the first equal name wins. The list is
        // captured by value because the closures are called long after this function's arguments
        // are gone.
        auto find = [names](const TemplateJson& value, E& out) {
            if (!value.is_string()) {
                return false;
            }
            for (const auto& [text, enumerator] : names) {
                if (value.get<std::string>() == text) {
                    out = enumerator;
                    return true;
                }
            }
            return false;
        };
        FieldDescriptor field{std::move(name), expected, {}, {}, {}};
        field.check = [find, expected](const TemplateJson& value, const FieldContext&) {
            E ignored{};
            return find(value, ignored) ? std::string()
                                        : "expected " + expected + ", got " + DescribeJson(value);
        };
        field.read = [find, set](Component& component, const TemplateJson& value, const FieldContext&) {
            E parsed{};
            // Looked up again, so a value that skipped the check is reported instead of setting
            // the zero enumerator.
            if (!find(value, parsed)) {
                return std::string("unknown enumerator ") + value.dump();
            }
            set(component, parsed);
            return std::string();
        };
        // The clone map goes unused, as an enumerator refers to no object.
        field.copy = [copy](const Component& from, Component& to, const CloneMap&) { copy(from, to); };
        m_Type.fields.push_back(std::move(field));
        return *this;
    }

    ComponentType& m_Type;
};

} // namespace engine
