// Each engine component registers once, next to its class; the module lists only keep them linked, so a
// type named only by templates is there, under its name, with its C++ type, and nothing registers twice.
#include "engine/assets/ComponentRegistry.h"

#include <gtest/gtest.h>

#include <typeindex>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/WaterSurface.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/UIComponents.h"

namespace engine {
namespace {

TEST(ComponentRegistry, ModuleListsLinkEachTypeOnceUnderItsName) {
    LogCapture log;
    for (int round = 0; round < 2; ++round) {
        RegisterPhysicsComponents();
        RegisterRenderComponents();
        RegisterUIComponents();
        RegisterAnimatorTypes();
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "a list registered a type a second time";

    struct Case {
        const char* name;
        std::type_index type;
    };
    const Case cases[] = {
        {"Rigidbody", typeid(Rigidbody)},
        {"BoxCollider", typeid(BoxCollider)},
        {"CylinderCollider", typeid(CylinderCollider)},
        {"ParticleSystem", typeid(ParticleSystem)},
        {"WaterSurface", typeid(WaterSurface)},
        {"RectMask2D", typeid(RectMask2D)},
        {"EventTrigger", typeid(EventTrigger)},
        {"StandaloneInputModule", typeid(StandaloneInputModule)},
        {"Animator", typeid(Animator)},
        {"AudioSource", typeid(AudioSource)},
        {"AudioListener", typeid(AudioListener)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ComponentType* byName = ComponentRegistry::Find(c.name);
        ASSERT_NE(byName, nullptr) << "a template could not name it";
        EXPECT_EQ(byName, ComponentRegistry::Find(c.type)) << "the name belongs to another C++ type";
        EXPECT_EQ(byName->create()->TypeName(), c.name) << "the instance reports another type name";
    }
    // Fields come with the one registration: the particle system's are described through accessors.
    const ComponentType* particles = ComponentRegistry::Find("ParticleSystem");
    ASSERT_NE(particles, nullptr);
    EXPECT_NE(particles->FindField("rateOverTime"), nullptr);
    EXPECT_NE(particles->FindField("blend"), nullptr);
}

} // namespace
} // namespace engine
