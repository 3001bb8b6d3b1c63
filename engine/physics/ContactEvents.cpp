#include "engine/physics/ContactEvents.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void ContactEvents::Begin() {
    for (auto& [key, pair] : m_Pairs) {
        pair.seen = false;
        pair.points.clear();
    }
}

void ContactEvents::Add(Collider& a, Collider& b, std::span<const BackendContactPoint> points,
                        const Vector3& velocityA, const Vector3& velocityB) {
    const bool swap = b.InstanceId() < a.InstanceId();
    Collider& low = swap ? b : a;
    Collider& high = swap ? a : b;
    auto [found, inserted] = m_Pairs.try_emplace(Key{low.InstanceId(), high.InstanceId()});
    Pair& pair = found->second;
    if (inserted || !pair.a || !pair.b) {
        pair.a = Ref<Collider>(&low);
        pair.b = Ref<Collider>(&high);
        pair.fresh = true;
    }
    if (!pair.seen) {
        pair.seen = true;
        pair.trigger = low.IsTrigger() || high.IsTrigger();
        pair.relativeVelocity = swap ? velocityA - velocityB : velocityB - velocityA;
    }
    for (const BackendContactPoint& point : points) {
        pair.points.push_back({point.point, swap ? -point.normal : point.normal, point.separation});
    }
}

void ContactEvents::Finish() {
    m_Events.clear();
    for (auto it = m_Pairs.begin(); it != m_Pairs.end();) {
        Pair& pair = it->second;
        if (!pair.seen) {
            m_Events.push_back({Phase::Exit, pair.trigger, pair.a, pair.b, {}, pair.relativeVelocity});
            it = m_Pairs.erase(it);
            continue;
        }
        std::stable_sort(
            pair.points.begin(), pair.points.end(),
            [](const ContactPoint& x, const ContactPoint& y) { return x.separation < y.separation; });
        m_Events.push_back({pair.fresh ? Phase::Enter : Phase::Stay, pair.trigger, pair.a, pair.b,
                            pair.points, pair.relativeVelocity});
        pair.fresh = false;
        ++it;
    }
}

void ContactEvents::Clear() {
    m_Pairs.clear();
    m_Events.clear();
}

void ContactEvents::Dispatch() {
    std::vector<Event> events;
    std::swap(events, m_Events);
    for (const Event& event : events) {
        Deliver(event, event.a, event.b, false);
        Deliver(event, event.b, event.a, true);
    }
}

namespace {

// The objects that hear about a collider's contacts: its own, then its body's when that is another.
std::vector<Ref<GameObject>> Receivers(Collider& collider) {
    std::vector<Ref<GameObject>> receivers{Ref<GameObject>(&collider.GetGameObject())};
    if (Rigidbody* body = collider.AttachedRigidbody();
        body != nullptr && &body->GetGameObject() != &collider.GetGameObject()) {
        receivers.emplace_back(&body->GetGameObject());
    }
    return receivers;
}

template <typename Call> void Guarded(Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Exception(error);
    } catch (...) {
        Log::Exception("unknown exception in a contact callback");
    }
}

} // namespace

void ContactEvents::Deliver(const Event& event, const Ref<Collider>& self, const Ref<Collider>& other,
                            bool flip) const {
    Collider* receiver = self.Get();
    Collider* sender = other.Get();
    if (receiver == nullptr || sender == nullptr) {
        return;
    }
    // Enter and stay need both in the world; an exit still reaches a side that is active.
    if (event.phase != Phase::Exit && (!receiver->IsInWorld() || !sender->IsInWorld())) {
        return;
    }
    if (!receiver->GetGameObject().ActiveInHierarchy()) {
        return;
    }
    Collision collision;
    if (!event.trigger) {
        std::vector<ContactPoint> points = event.points;
        if (flip) {
            for (ContactPoint& point : points) {
                point.normal = -point.normal;
            }
        }
        collision = Collision(other, Ref<Rigidbody>(sender->AttachedRigidbody()),
                              Ref<GameObject>(&sender->GetGameObject()), std::move(points),
                              flip ? -event.relativeVelocity : event.relativeVelocity);
    }
    for (const Ref<GameObject>& object : Receivers(*receiver)) {
        GameObject* target = object.Get();
        if (target == nullptr) {
            continue;
        }
        std::vector<Ref<Component>> components;
        for (const auto& component : target->Components()) {
            components.emplace_back(component.get());
        }
        for (const Ref<Component>& ref : components) {
            Component* component = ref.Get();
            Collider* current = other.Get();
            if (current == nullptr || self.Get() == nullptr) {
                return;
            }
            if (component == nullptr || !component->IsActiveAndEnabled()) {
                continue;
            }
            Guarded([&] {
                if (event.trigger) {
                    switch (event.phase) {
                    case Phase::Enter:
                        component->OnTriggerEnter(*current);
                        break;
                    case Phase::Stay:
                        component->OnTriggerStay(*current);
                        break;
                    case Phase::Exit:
                        component->OnTriggerExit(*current);
                        break;
                    }
                } else {
                    switch (event.phase) {
                    case Phase::Enter:
                        component->OnCollisionEnter(collision);
                        break;
                    case Phase::Stay:
                        component->OnCollisionStay(collision);
                        break;
                    case Phase::Exit:
                        component->OnCollisionExit(collision);
                        break;
                    }
                }
            });
        }
    }
}

} // namespace engine
