// Lookups by type answer as a dynamic_cast would: bases find derived components, interfaces beside
// Component find their implementers, unrelated types find nothing, and the cached answer for one pair of
// types never leaks into another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "tests/support/RuntimeFixture.h"

namespace engine {
namespace {

struct IPingable {
    virtual ~IPingable() = default;
    virtual std::string Ping() const = 0;
};

class Shape : public Component {};
class Box : public Shape {};
class RoundBox : public Box {};
class Circle : public Shape {};
// Component is not the first base here, so the interface sits at another address than the component.
class PingBox : public IPingable, public Box {
public:
    std::string Ping() const override { return "pong"; }
};
class Lone : public Component {};

class ComponentLookup : public test::RuntimeFixture {};

struct Case {
    const char* what;
    std::vector<std::string> attached;
    int shapes, boxes, circles, pingables, lones;
};

template <typename T> void Attach(GameObject& object) {
    object.AddComponent<T>();
}

TEST_F(ComponentLookup, FindsDerivedTypesAndInterfacesAsACastWould) {
    const std::vector<Case> cases = {
        {"nothing attached", {}, 0, 0, 0, 0, 0},
        {"a base finds its derived classes", {"Box", "Circle"}, 2, 1, 1, 0, 0},
        {"two levels down", {"RoundBox"}, 1, 1, 0, 0, 0},
        {"an interface beside Component", {"PingBox", "Lone"}, 1, 1, 0, 1, 1},
        {"the same class twice", {"Circle", "Circle", "Lone"}, 2, 0, 2, 0, 1},
        {"unrelated only", {"Lone"}, 0, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& object = GameObject::Create(c.what);
        for (const std::string& type : c.attached) {
            if (type == "Box")
                Attach<Box>(object);
            if (type == "RoundBox")
                Attach<RoundBox>(object);
            if (type == "Circle")
                Attach<Circle>(object);
            if (type == "PingBox")
                Attach<PingBox>(object);
            if (type == "Lone")
                Attach<Lone>(object);
        }
        EXPECT_EQ(object.GetComponents<Shape>().size(), static_cast<std::size_t>(c.shapes));
        EXPECT_EQ(object.GetComponents<Box>().size(), static_cast<std::size_t>(c.boxes));
        EXPECT_EQ(object.GetComponents<Circle>().size(), static_cast<std::size_t>(c.circles));
        EXPECT_EQ(object.GetComponents<IPingable>().size(), static_cast<std::size_t>(c.pingables));
        EXPECT_EQ(object.GetComponents<Lone>().size(), static_cast<std::size_t>(c.lones));
        EXPECT_EQ(object.GetComponent<Shape>() != nullptr, c.shapes > 0);
        // Every component is a Component; the Transform is one too.
        EXPECT_EQ(object.GetComponents<Component>().size(), c.attached.size() + 1);
        for (Shape* shape : object.GetComponents<Shape>()) {
            EXPECT_EQ(static_cast<void*>(shape), static_cast<void*>(dynamic_cast<Shape*>(shape)));
        }
    }
}

TEST_F(ComponentLookup, InterfaceFoundAtItsOwnAddress) {
    GameObject& object = GameObject::Create("Pinger");
    PingBox& box = object.AddComponent<PingBox>();
    IPingable* found = object.GetComponent<IPingable>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, static_cast<IPingable*>(&box)) << "a cross-cast must adjust the pointer";
    EXPECT_EQ(found->Ping(), "pong");
    EXPECT_EQ(object.GetComponent<Box>(), static_cast<Box*>(&box));
}

TEST_F(ComponentLookup, AnswerForOneClassDoesNotLeakToAnother) {
    // Ask about Circle first, so a table that kept one answer per queried type would say yes for Box.
    GameObject& circle = GameObject::Create("Circle");
    circle.AddComponent<Circle>();
    ASSERT_NE(circle.GetComponent<Circle>(), nullptr);
    GameObject& box = GameObject::Create("Box");
    box.AddComponent<Box>();
    EXPECT_EQ(box.GetComponent<Circle>(), nullptr) << "a Box is no Circle";
    EXPECT_NE(box.GetComponent<Shape>(), nullptr);
    EXPECT_EQ(circle.GetComponent<Box>(), nullptr) << "a Circle is no Box";
    EXPECT_NE(circle.GetComponentInChildren<Shape>(), nullptr);
}

TEST_F(ComponentLookup, RegistryFindsAComponentsTypeByItsClass) {
    GameObject& object = GameObject::Create("Registered");
    const ComponentType* transform = ComponentRegistry::Find(object.GetTransform());
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(transform->name, "Transform");
    EXPECT_EQ(ComponentRegistry::Find(object.AddComponent<Lone>()), nullptr) << "Lone was never registered";
}

} // namespace
} // namespace engine
