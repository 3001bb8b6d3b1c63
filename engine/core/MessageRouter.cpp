/*
 * Delivers a method name and a text argument to the components of an object found by name. Send
 * does so at once and reports whether a component handled it; Post only queues, and DeliverPosted
 * later runs the queue through Send in posting order. The mutex covers the queue alone, so Post
 * may come from another thread, while the rest belongs on the thread that runs the scene.
 */
#include "engine/core/MessageRouter.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

std::mutex MessageRouter::s_Mutex;
std::vector<MessageRouter::Message> MessageRouter::s_Queue;
std::vector<Ref<Component>> MessageRouter::s_Receivers;

void MessageRouter::AddReceiver(Component& component) {
    // Dead references are dropped on each registration, which keeps the list from growing as
    // components come and go.
    std::erase_if(s_Receivers, [](const Ref<Component>& receiver) { return !receiver; });
    if (std::find(s_Receivers.begin(), s_Receivers.end(), &component) == s_Receivers.end()) {
        s_Receivers.emplace_back(component);
    }
}

// Tries the registered receivers first. A single matching object there wins, however many
// receivers it holds; none or several fall back to Scene::Find.
GameObject* MessageRouter::FindTarget(const std::string& objectName) {
    Scene& scene = Runtime::Current().GetScene();
    GameObject* target = nullptr;
    for (const Ref<Component>& receiver : s_Receivers) {
        const Component* component = receiver.Get();
        if (component == nullptr) {
            continue;
        }
        GameObject& object = component->GetGameObject();
        if (object.Name() != objectName || !object.ActiveInHierarchy() || object.IsPendingDestroy() ||
            &object.GetScene() != &scene) {
            continue;
        }
        if (target != nullptr && target != &object) {
            return scene.Find(objectName); // several: the scene's order decides
        }
        target = &object;
    }
    return target != nullptr ? target : scene.Find(objectName);
}

bool MessageRouter::Send(const std::string& objectName, const std::string& method,
                         const std::string& argument) {
    GameObject* target = FindTarget(objectName);
    if (target == nullptr) {
        Log::Warning("SendMessage " + method + ": no active object named " + objectName);
        return false;
    }
    bool handled = false;
    // Copy: a handler may add or remove components.
    std::vector<Ref<Component>> components;
    for (const auto& component : target->Components()) {
        components.emplace_back(component.get());
    }
    // The call stands left of ||, so each component still alive gets the message even after an
    // earlier one handled it.
    for (const Ref<Component>& component : components) {
        if (Component* alive = component.Get()) {
            // A receiver that throws still received the message.
            const bool returned =
                Guarded([&] { return "SendMessage " + method + " on " + objectName; },
                        [&] { handled = alive->HandleMessage(method, argument) || handled; });
            handled = handled || !returned;
        }
    }
    if (!handled) {
        Log::Warning("SendMessage " + method + " has no receiver on " + objectName);
    }
    return handled;
}

void MessageRouter::Post(std::string objectName, std::string method, std::string argument) {
    std::lock_guard lock(s_Mutex);
    s_Queue.push_back({std::move(objectName), std::move(method), std::move(argument)});
}

void MessageRouter::DeliverPosted() {
    std::vector<Message> messages;
    {
        std::lock_guard lock(s_Mutex);
        // Swapping lets handlers run without the lock: one that calls Post would otherwise
        // deadlock. Its message waits for the next DeliverPosted.
        std::swap(messages, s_Queue);
    }
    for (const Message& message : messages) {
        Send(message.objectName, message.method, message.argument);
    }
}

} // namespace engine
