#pragma once
// Component types register their template name and fields once, next to their class:
//
//   // Spinner.h
//   class Spinner : public engine::Component {
//   public:
//       enum class Mode { Loop, Once };
//       std::string_view TypeName() const override { return "Spinner"; }
//       static void DescribeFields(engine::ComponentFields<Spinner>& fields);
//   private:
//       float m_Speed = 90;                        // "speed": 45
//       engine::Vector3 m_Axis{0, 1, 0};           // "axis": [0, 0, 1]
//       Mode m_Mode = Mode::Loop;                  // "mode": "Once"
//       engine::Ref<engine::Transform> m_Pivot;    // "pivot": "Body/Pivot"  (path inside the template)
//       std::shared_ptr<engine::TextAsset> m_Text; // "text": "Text/Credits" (resource path)
//   };
//
//   // Spinner.cpp
//   UPRIGHT_COMPONENT(Spinner);
//   void Spinner::DescribeFields(engine::ComponentFields<Spinner>& fields) {
//       fields.Field("speed", &Spinner::m_Speed)
//           .Field("axis", &Spinner::m_Axis)
//           .Enum("mode", &Spinner::m_Mode, {{"Loop", Mode::Loop}, {"Once", Mode::Once}})
//           .Field("pivot", &Spinner::m_Pivot)
//           .Field("text", &Spinner::m_Text);
//       // or through accessors: .Property("speed", &Spinner::SetSpeed, &Spinner::Speed)
//   }
//
// A component without DescribeFields registers with no fields. Field value types: bool, integers, float,
// double, std::string, Vector2/3/4, Quaternion (Euler degrees), Color, enumerations (Enum), std::vector of
// any of these, Ref<GameObject> / Ref<Transform> / Ref<AnyComponent> (paths inside the same template), and
// std::shared_ptr<AnyAsset> (resource paths). The JSON format is described in docs/templates.md.
//
// UPRIGHT_COMPONENT is the one way a type registers, once, in its own .cpp. A static library drops object
// files nothing refers to, so a type named only by templates must still be linked: the game library is linked
// whole; an engine module keeps one list, UPRIGHT_LINK_COMPONENT(T) per type, in a function its system calls
// (RegisterUIComponents, RegisterPhysicsComponents, ...). The list registers nothing a second time.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ComponentType.h"
#include "engine/core/Component.h"

namespace engine {

// The process-wide table of component types by template name and by C++ type. Thread-safe; entries are
// never removed, so returned pointers stay valid. Transform is registered from the start.
class ComponentRegistry {
public:
    // Registers C under name, with the fields C::DescribeFields declares (if it has that function).
    // A second registration of the same name is ignored with a warning.
    template <typename C> static const ComponentType* Register(std::string name) {
        static_assert(std::is_base_of_v<Component, C> && std::is_default_constructible_v<C>,
                      "a registered component needs a default constructor");
        ComponentType type{std::move(name),
                           std::type_index(typeid(C)),
                           [] {
                               auto component = std::make_unique<C>();
                               component->SetContactCallbacks(ContactCallbacksOf<C>());
                               component->SetFrameHooks(FrameHooksOf<C>());
                               return component;
                           },
                           {}};
        if constexpr (requires(ComponentFields<C> & fields) { C::DescribeFields(fields); }) {
            ComponentFields<C> fields(type);
            C::DescribeFields(fields);
        }
        return Register(std::move(type));
    }
    static const ComponentType* Register(ComponentType type);

    // The type registered under this template name, or nullptr.
    static const ComponentType* Find(std::string_view name);
    // The type registered for this C++ type (exactly, not a base), or nullptr.
    static const ComponentType* Find(std::type_index type);
    template <typename C> static const ComponentType* Find() { return Find(std::type_index(typeid(C))); }
    // The type registered for this component's concrete class, or nullptr; found by its type index, with
    // no name compared (clones look every component up this way).
    static const ComponentType* Find(const Component& component);
    // Every registered name, sorted (for error texts and tools).
    static std::vector<std::string> Names();
};

} // namespace engine

// Registers Type under its own name; use once, at namespace scope in Type's .cpp, inside Type's namespace.
// It also defines UprightComponentType_<Type>(), the registration itself (run once), which static
// initialisation calls and UPRIGHT_LINK_COMPONENT refers to.
#define UPRIGHT_COMPONENT(Type)                                                                              \
    const ::engine::ComponentType* UprightComponentType_##Type() {                                           \
        static const ::engine::ComponentType* const type =                                                   \
            ::engine::ComponentRegistry::Register<Type>(#Type);                                              \
        return type;                                                                                         \
    }                                                                                                        \
    [[maybe_unused]] static const ::engine::ComponentType* const s_ComponentRegistrar_##Type =               \
        UprightComponentType_##Type()

// Keeps Type's .cpp, and so its registration, in a program that links Type's static library; a statement in
// a function of that library that the program calls, inside Type's namespace. Returns Type's registration.
#define UPRIGHT_LINK_COMPONENT(Type)                                                                         \
    [] {                                                                                                     \
        extern const ::engine::ComponentType* UprightComponentType_##Type();                                 \
        return UprightComponentType_##Type();                                                                \
    }()
