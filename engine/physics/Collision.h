#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

// A contact between two colliders, as one of them receives it in OnCollisionEnter/Stay/Exit.
// Everything in it describes the other party; handles read null once that party is destroyed.
class Collision {
public:
    Collision() = default;
    Collision(Ref<Collider> collider, Ref<Rigidbody> rigidbody, Ref<GameObject> gameObject,
              std::vector<ContactPoint> contacts, Vector3 relativeVelocity)
        : m_Collider(std::move(collider)), m_Rigidbody(std::move(rigidbody)),
          m_GameObject(std::move(gameObject)), m_Contacts(std::move(contacts)),
          m_RelativeVelocity(relativeVelocity) {}

    // The other collider.
    Collider* GetCollider() const { return m_Collider.Get(); }
    // The body the other collider belongs to, or nullptr for a static collider.
    Rigidbody* GetRigidbody() const { return m_Rigidbody.Get(); }
    // The other collider's scene object.
    GameObject* GetGameObject() const { return m_GameObject.Get(); }
    // Contact points, deepest first; empty in OnCollisionExit.
    const std::vector<ContactPoint>& Contacts() const { return m_Contacts; }
    int ContactCount() const { return static_cast<int>(m_Contacts.size()); }
    const ContactPoint& GetContact(int index) const { return m_Contacts.at(static_cast<std::size_t>(index)); }
    // Velocity of the other party relative to the receiver, taken before the step that made the contact.
    const Vector3& RelativeVelocity() const { return m_RelativeVelocity; }

private:
    Ref<Collider> m_Collider;
    Ref<Rigidbody> m_Rigidbody;
    Ref<GameObject> m_GameObject;
    std::vector<ContactPoint> m_Contacts;
    Vector3 m_RelativeVelocity{0, 0, 0};
};

} // namespace engine
