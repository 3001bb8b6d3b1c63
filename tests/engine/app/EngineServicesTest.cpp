// A runtime's services are its own: while another runtime is current, none of them is anyone's Current(),
// so that runtime's sounds, tweens, UI events and frames never land in the first one's systems.
#include "engine/app/EngineServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

// Holds the systems as untyped addresses so that different classes fit one record and are compared
// by identity alone. Nothing is dereferenced through it, so a snapshot may outlive the systems it
// names.
struct Reached {
    const void* render;
    const void* audio;
    const void* tweens;
    const void* events;
    const void* physics;
};

// The result is filled by position, so the calls must keep the order of Reached's fields; two
// swapped calls would still compile, as each field is a const void*.
Reached Currents() {
    return {RenderSystem::Current(), AudioSystem::Current(), TweenManager::Current(), EventSystem::Current(),
            PhysicsWorld::Current()};
}

TEST(EngineServices, EachRuntimeReachesOnlyItsOwnSystems) {
    LogCapture log;
    Runtime first(std::make_unique<VirtualClock>(0));
    // Held by pointer so that the test can destroy the services while their runtime is still
    // alive.
    auto services = std::make_unique<EngineServices>(first, std::make_unique<NullRenderDevice>(),
                                                     std::make_unique<NullAudioDevice>());
    EventSystem& events = GameObject::Create("EventSystem").AddComponent<EventSystem>();
    // The world has to exist before the snapshot below, because Current() does not create one.
    PhysicsWorld& world = PhysicsWorld::Ensure();
    const Reached own = Currents();
    EXPECT_EQ(own.render, &services->Render());
    EXPECT_EQ(own.audio, &services->Audio());
    EXPECT_EQ(own.tweens, &services->Tweens());
    EXPECT_EQ(own.events, &events);
    EXPECT_EQ(own.physics, &world);
    {
        // Constructing a runtime makes it the current one, and the end of this block destroys it,
        // which hands that place back to the first.
        Runtime second(std::make_unique<VirtualClock>(0));
        const Reached other = Currents();
        EXPECT_EQ(other.render, nullptr) << "the second runtime has no render system";
        EXPECT_EQ(other.audio, nullptr) << "the second runtime has no audio system";
        EXPECT_EQ(other.tweens, nullptr) << "the second runtime has no tweens";
        EXPECT_EQ(other.events, nullptr) << "the second runtime's scene has no event system";
        EXPECT_EQ(other.physics, nullptr) << "Current() makes nothing";
        second.Step(0.02);
    }
    const Reached back = Currents();
    EXPECT_EQ(back.render, own.render) << "the first runtime is current again once the second is gone";
    EXPECT_EQ(back.audio, own.audio);
    EXPECT_EQ(back.tweens, own.tweens);
    EXPECT_EQ(back.events, own.events);
    EXPECT_EQ(back.physics, own.physics);
    // The first runtime is still current here, so the nulls that follow come from the destruction
    // and not from a switch of runtime.
    services.reset();
    EXPECT_EQ(RenderSystem::Current(), nullptr) << "a destroyed system is nobody's Current()";
    EXPECT_EQ(AudioSystem::Current(), nullptr);
    EXPECT_EQ(TweenManager::Current(), nullptr);
    EXPECT_TRUE(log.Errors().empty());
}

} // namespace
} // namespace engine
