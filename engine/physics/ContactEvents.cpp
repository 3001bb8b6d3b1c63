#include "engine/physics/ContactEvents.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void ContactEvents::Begin() {
    ++m_Collection;
    std::swap(m_LastOrder, m_Order);
    m_Order.clear();
}

ContactEvents::PairIt ContactEvents::Find(const Key& key) {
    // Only pairs seen at the last collection are in m_LastOrder, and Finish erases only unseen ones.
    const std::size_t next = m_Order.size();
    if (next < m_LastOrder.size() && m_LastOrder[next]->first == key) {
        return m_LastOrder[next];
    }
    return m_Pairs.try_emplace(key).first;
}

void ContactEvents::Add(Collider& a, Collider& b, std::span<const BackendContactPoint> points,
                        const Vector3& velocityA, const Vector3& velocityB, bool resting) {
    const bool swap = b.InstanceId() < a.InstanceId();
    Collider& low = swap ? b : a;
    Collider& high = swap ? a : b;
    const PairIt found = Find(Key{low.InstanceId(), high.InstanceId()});
    m_Order.push_back(found);
    Pair& pair = found->second;
    if (!pair.a || !pair.b) {
        pair.a = Ref<Collider>(&low);
        pair.b = Ref<Collider>(&high);
        pair.fresh = true;
        pair.resting = false;
        pair.heardStamp = 0;
    }
    if (pair.seenIn != m_Collection) {
        pair.seenIn = m_Collection;
        pair.trigger = low.IsTrigger() || high.IsTrigger();
        pair.relativeVelocity = swap ? velocityA - velocityB : velocityB - velocityA;
        // Resting now and at the last collection: the library has not touched these points since.
        const bool same = resting && pair.resting;
        pair.resting = resting;
        pair.sorted = same;
        if (same) {
            return;
        }
        pair.points.clear();
    } else {
        // More than one contact for the pair: its points are not one resting contact's.
        pair.resting = false;
        pair.sorted = false;
    }
    for (const BackendContactPoint& point : points) {
        pair.points.push_back({point.point, swap ? -point.normal : point.normal, point.separation});
    }
}

void ContactEvents::Finish() {
    m_Events.clear();
    m_Touching.clear();
    m_Repeating = false;
    m_DeafStamp = 0;
    for (auto it = m_Pairs.begin(); it != m_Pairs.end();) {
        Pair& pair = it->second;
        if (pair.seenIn != m_Collection) {
            m_Events.push_back({Phase::Exit, pair.trigger, nullptr, std::move(pair.a), std::move(pair.b),
                                pair.relativeVelocity});
            it = m_Pairs.erase(it);
            continue;
        }
        if (!pair.sorted) {
            std::sort(
                pair.points.begin(), pair.points.end(),
                [](const ContactPoint& x, const ContactPoint& y) { return x.separation < y.separation; });
        }
        m_Events.push_back(
            {pair.fresh ? Phase::Enter : Phase::Stay, pair.trigger, &pair, {}, {}, pair.relativeVelocity});
        m_Touching.push_back(&pair);
        pair.fresh = false;
        ++it;
    }
}

void ContactEvents::Repeat() {
    // The events Finish would make of it: a stay for each touching pair, in the same order. The order of
    // the last collection stays as it is, for the next one to follow.
    m_Events.clear();
    m_Repeating = true;
}

void ContactEvents::Clear() {
    m_LastOrder.clear();
    m_Order.clear();
    m_Pairs.clear();
    m_Touching.clear();
    m_Events.clear();
    m_Repeating = false;
    m_DeafStamp = 0;
}

void ContactEvents::Dispatch() {
    if (std::exchange(m_Repeating, false)) {
        DispatchStays();
        return;
    }
    std::vector<Event> events;
    std::swap(events, m_Events);
    for (const Event& event : events) {
        // Most pairs (a resting box on the floor) have nobody listening on either side.
        if (event.pair == nullptr || Heard(*event.pair, event.trigger, event.phase)) {
            DeliverBoth(event);
        }
    }
    // Keep the storage for the next step unless callbacks queued events meanwhile (they cannot).
    events.clear();
    if (m_Events.empty()) {
        std::swap(events, m_Events);
    }
}

void ContactEvents::DispatchStays() {
    // Nobody heard any of these pairs stay at the last look, and nobody may hear anything new since.
    const std::uint64_t stamp = Component::ListenerChanges();
    if (stamp == m_DeafStamp) {
        return;
    }
    bool heard = false;
    for (Pair* pair : m_Touching) {
        if (Heard(*pair, pair->trigger, Phase::Stay)) {
            heard = true;
            DeliverBoth({Phase::Stay, pair->trigger, pair, {}, {}, pair->relativeVelocity});
        }
    }
    m_DeafStamp = heard ? 0 : stamp;
}

void ContactEvents::DeliverBoth(const Event& event) {
    const std::span<const ContactPoint> points = event.pair != nullptr
                                                     ? std::span<const ContactPoint>(event.pair->points)
                                                     : std::span<const ContactPoint>();
    Deliver(event, points, A(event), B(event), false);
    Deliver(event, points, B(event), A(event), true);
}

namespace {

bool Owns(const GameObject& object, const Component* component) {
    for (const auto& owned : object.Components()) {
        if (owned.get() == component) {
            return true;
        }
    }
    return false;
}

std::uint8_t CallbackBit(bool trigger, std::uint8_t phase) {
    return static_cast<std::uint8_t>((trigger ? Component::TRIGGER_ENTER : Component::COLLISION_ENTER)
                                     << phase);
}

// Whether some component of the object overrides the callback; the others' callbacks do nothing.
bool Hears(const GameObject* object, std::uint8_t callback) {
    if (object == nullptr) {
        return false;
    }
    for (const auto& component : object->Components()) {
        if ((component->ContactCallbacks() & callback) != 0) {
            return true;
        }
    }
    return false;
}

// The callbacks some component overrides on the collider's object or on its body's object.
std::uint8_t Overridden(const Collider* collider) {
    std::uint8_t callbacks = 0;
    const auto add = [&](const GameObject& object) {
        for (const auto& component : object.Components()) {
            callbacks |= component->ContactCallbacks();
        }
    };
    if (collider != nullptr) {
        add(collider->GetGameObject());
        if (const Rigidbody* body = collider->AttachedRigidbody()) {
            add(body->GetGameObject());
        }
    }
    return callbacks;
}

} // namespace

bool ContactEvents::Heard(Pair& pair, bool trigger, Phase phase) {
    // Who may hear a pair changes only with the listener count (components, bodies, parents).
    const std::uint64_t stamp = Component::ListenerChanges();
    if (pair.heardStamp != stamp) {
        pair.heard = static_cast<std::uint8_t>(Overridden(pair.a.Get()) | Overridden(pair.b.Get()));
        pair.heardStamp = stamp;
    }
    return (pair.heard & CallbackBit(trigger, static_cast<std::uint8_t>(phase))) != 0;
}

void ContactEvents::Deliver(const Event& event, std::span<const ContactPoint> eventPoints,
                            const Ref<Collider>& self, const Ref<Collider>& other, bool flip) {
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
    // Its own object hears first, then its body's object when that is another one.
    GameObject* receivers[2] = {&receiver->GetGameObject(), nullptr};
    if (Rigidbody* body = receiver->AttachedRigidbody();
        body != nullptr && &body->GetGameObject() != receivers[0]) {
        receivers[1] = &body->GetGameObject();
    }
    const std::uint8_t callback = CallbackBit(event.trigger, static_cast<std::uint8_t>(event.phase));
    if (!Hears(receivers[0], callback) && !Hears(receivers[1], callback)) {
        return;
    }
    Collision collision;
    if (!event.trigger) {
        // Each side gets its own copy; the higher side's is turned toward it.
        std::vector<ContactPoint> points(eventPoints.begin(), eventPoints.end());
        if (flip) {
            for (ContactPoint& point : points) {
                point.normal = -point.normal;
            }
        }
        collision = Collision(other, Ref<Rigidbody>(sender->AttachedRigidbody()),
                              Ref<GameObject>(&sender->GetGameObject()), std::move(points),
                              flip ? -event.relativeVelocity : event.relativeVelocity);
    }
    const Ref<GameObject> secondGuard(receivers[1]);
    for (GameObject* candidate : receivers) {
        // Callbacks may destroy anything: re-check the object, the parties and each component before calling.
        const Ref<GameObject> guard(candidate);
        if (candidate == nullptr || (candidate == receivers[1] && !secondGuard)) {
            continue;
        }
        m_Scratch.clear();
        for (const auto& component : candidate->Components()) {
            m_Scratch.push_back(component.get());
        }
        for (Component* component : m_Scratch) {
            Collider* current = other.Get();
            if (current == nullptr || !self || !guard) {
                return;
            }
            if (!Owns(*candidate, component) || (component->ContactCallbacks() & callback) == 0 ||
                !component->IsActiveAndEnabled()) {
                continue;
            }
            const auto where = [&] {
                return guard ? "a contact callback on \"" + candidate->Name() + "\"" : "a contact callback";
            };
            Guarded(where, [&] {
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
