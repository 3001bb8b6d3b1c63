#pragma once
#include <compare>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/ContactPoint.h"
#include "engine/physics/IPhysicsBackend.h"

namespace engine {

class Collider;
class Component;

// Turns the touching pairs of each step into enter, stay and exit callbacks. Pairs are ordered by the
// instance ids of their colliders (lower first), so events come in the same order in every run; each
// event goes to the lower collider's side first: its object, then its body's object when that differs.
// A pair whose collider left the world ends with an exit to the side still active, carrying the departed
// collider when it still exists; when that collider was destroyed the exit is skipped.
class ContactEvents {
public:
    // Starts a step's collection: every known pair is unseen until Add reports it.
    void Begin();
    // A touching pair; points are seen from a (normals point from b toward a); velocities before the step.
    // resting: neither side was simulated, so the points are those of the last collection if it rested then.
    void Add(Collider& a, Collider& b, std::span<const BackendContactPoint> points, const Vector3& velocityA,
             const Vector3& velocityB, bool resting = false);
    // Ends the collection: orders the events and forgets pairs that stopped touching.
    void Finish();
    // Instead of a collection: every pair of the last one touches again exactly as it did (same points,
    // same velocities), so each stays, in the same order.
    void Repeat();
    // Calls the components. Callbacks may deactivate or destroy anything, this included.
    void Dispatch();
    // Forgets every pair without events.
    void Clear();

    std::size_t PairCount() const { return m_Pairs.size(); }

private:
    enum class Phase : std::uint8_t { Enter, Stay, Exit };
    struct Key {
        std::int64_t a;
        std::int64_t b;
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    struct Pair {
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger = false;
        bool fresh = false;
        // Its points came from one resting contact and are sorted: a pair still resting keeps them.
        bool resting = false;
        bool sorted = false;
        // The collection that last reported it.
        std::uint32_t seenIn = 0;
        std::vector<ContactPoint> points;
        Vector3 relativeVelocity{0, 0, 0};
        // The callbacks either side overrides, found at that listener count (Component::ListenerChanges).
        std::uint8_t heard = 0;
        std::uint64_t heardStamp = 0;
    };
    // An enter or stay reads its colliders and points from its pair, which lives until the next step's
    // Finish; an exit's pair is gone by then, so the exit holds its colliders itself (it has no points).
    struct Event {
        Phase phase;
        bool trigger;
        Pair* pair;
        Ref<Collider> departedA;
        Ref<Collider> departedB;
        Vector3 relativeVelocity;
    };

    static const Ref<Collider>& A(const Event& event) { return event.pair ? event.pair->a : event.departedA; }
    static const Ref<Collider>& B(const Event& event) { return event.pair ? event.pair->b : event.departedB; }
    void Deliver(const Event& event, std::span<const ContactPoint> points, const Ref<Collider>& self,
                 const Ref<Collider>& other, bool flip);
    void DeliverBoth(const Event& event);
    // The stays of a repeated collection.
    void DispatchStays();
    // Whether some component on either side of the pair overrides the callback.
    static bool Heard(Pair& pair, bool trigger, Phase phase);

    using PairIt = std::map<Key, Pair>::iterator;
    PairIt Find(const Key& key);

    std::map<Key, Pair> m_Pairs;
    std::uint32_t m_Collection = 1;
    // The pairs in the order the last collection reported them, and this one's so far: a settled scene
    // reports the same pairs in the same order, so most are found without a search.
    std::vector<PairIt> m_LastOrder;
    std::vector<PairIt> m_Order;
    std::vector<Event> m_Events;
    // The pairs touching at the last collection, in the order of their events.
    std::vector<Pair*> m_Touching;
    // Repeat was called: Dispatch delivers a stay for each of m_Touching.
    bool m_Repeating = false;
    // The listener count at which none of m_Touching had anyone hearing it stay (0: not known).
    std::uint64_t m_DeafStamp = 0;
    std::vector<Component*> m_Scratch;
};

} // namespace engine
