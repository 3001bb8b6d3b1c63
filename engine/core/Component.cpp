/*
 * Passes a component's requests on to the object and runtime that carry them out. Switching it on
 * or off records the flag, then leaves its GameObject to decide which lifecycle hooks run.
 * Routines go to the current Runtime with the component as host, and text messages are looked up
 * by name in the component's own handler table.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MessageRouter.h"
#include "engine/core/RoutineState.h"
#include "engine/core/Runtime.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

const std::string& Component::Name() const {
    return m_GameObject->Name();
}

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) {
        return;
    }
    m_Enabled = enabled;
    // Before attachment the flag is just stored; GameObject::EnableComponent reads it later.
    if (m_GameObject == nullptr) {
        return;
    }
    if (enabled) {
        m_GameObject->EnableComponent(*this);
    } else {
        m_GameObject->DisableComponent(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return m_Enabled && m_Awoken && m_GameObject != nullptr && m_GameObject->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled() || IsPendingDestroy()) {
        Log::Warning("Routine not started: " + m_GameObject->Name() + " is inactive");
        return {};
    }
    return RoutineHandle(Runtime::Current().StartRoutine(*this, std::move(routine)));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    // The handle refers to its state weakly, so stopping a routine whose state is gone does
    // nothing.
    if (auto state = handle.State().lock()) {
        Runtime::Current().StopRoutine(*state);
    }
}

void Component::StopAllRoutines() {
    Runtime::Current().StopRoutines(*this);
}

bool Component::HandleMessage(const std::string& method, const std::string& argument) {
    const auto found = m_Messages.find(method);
    if (found == m_Messages.end()) {
        return false;
    }
    found->second(argument);
    return true;
}

void Component::RegisterMessage(std::string method, MessageHandler handler) {
    // Registering a name again replaces its earlier handler.
    m_Messages[std::move(method)] = std::move(handler);
    // One made before it is attached is listed when it is (GameObject::Attach).
    if (m_GameObject != nullptr) {
        MessageRouter::AddReceiver(*this);
    }
}

} // namespace engine
