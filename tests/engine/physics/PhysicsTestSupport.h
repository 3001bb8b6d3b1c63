#pragma once
// Scene helpers for physics tests: boxes, floors and a component that journals contact callbacks.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/RuntimeFixture.h"

namespace engine::test {

// One callback as a component heard it.
struct ContactEntry {
    std::string receiver;
    std::string phase; // "CollisionEnter", "TriggerExit", ...
    std::string other;
    std::vector<ContactPoint> points;
    Vector3 relativeVelocity{0, 0, 0};
    bool otherHasBody = false;
    std::int64_t frame = 0;
};

// Writes every contact and trigger callback of its object into a journal the test owns.
class ContactRecorder : public Component {
public:
    ContactRecorder(std::vector<ContactEntry>& journal) : m_Journal(journal) { SetWantsFrameHooks(false); }

    // Runs after an entry is journaled, with the phase and the other collider (tests react in callbacks).
    std::function<void(const std::string&, Collider&)> react;

    void OnCollisionEnter(const Collision& collision) override { Record("CollisionEnter", collision); }
    void OnCollisionStay(const Collision& collision) override { Record("CollisionStay", collision); }
    void OnCollisionExit(const Collision& collision) override { Record("CollisionExit", collision); }
    void OnTriggerEnter(Collider& other) override { Record("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Record("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Record("TriggerExit", other); }

private:
    void Record(const std::string& phase, const Collision& collision) {
        ContactEntry entry{Name(),
                           phase,
                           collision.GetGameObject() ? collision.GetGameObject()->Name() : "?",
                           collision.Contacts(),
                           collision.RelativeVelocity(),
                           collision.GetRigidbody() != nullptr,
                           Time::FrameCount()};
        m_Journal.push_back(entry);
        if (react && collision.GetCollider()) {
            react(phase, *collision.GetCollider());
        }
    }
    void Record(const std::string& phase, Collider& other) {
        m_Journal.push_back({Name(),
                             phase,
                             other.GetGameObject().Name(),
                             {},
                             {},
                             other.AttachedRigidbody() != nullptr,
                             Time::FrameCount()});
        if (react) {
            react(phase, other);
        }
    }

    std::vector<ContactEntry>& m_Journal;
};

class PhysicsFixture : public RuntimeFixture {
protected:
    void TearDown() override {
        RuntimeFixture::TearDown();
        Layers::Reset();
    }

    // Runs n fixed steps, one per frame.
    void Steps(int n) { Frames(n, Time::FIXED_DELTA_TIME); }
    void Seconds(double seconds) { Steps(static_cast<int>(seconds / Time::FIXED_DELTA_TIME + 0.5)); }

    // A box collider of the given size; with a dynamic body when dynamic is true.
    static GameObject& Box(const std::string& name, const Vector3& position, const Vector3& size,
                           bool dynamic, Transform* parent = nullptr) {
        GameObject& object = GameObject::Create(name, parent);
        object.GetTransform().SetPosition(position);
        object.AddComponent<BoxCollider>().SetSize(size);
        if (dynamic) {
            object.AddComponent<Rigidbody>();
        }
        return object;
    }
    // A wide static slab whose top face is at height top.
    GameObject& Floor(float top = 0.0f, const std::string& name = "Floor") {
        return Box(name, Vector3(0, top - 0.5f, 0), Vector3(40, 1, 40), false);
    }
    ContactRecorder& Record(GameObject& object) { return object.AddComponent<ContactRecorder>(journal); }

    int Count(const std::string& receiver, const std::string& phase, const std::string& other = "") const {
        int count = 0;
        for (const ContactEntry& entry : journal) {
            count +=
                entry.receiver == receiver && entry.phase == phase && (other.empty() || entry.other == other);
        }
        return count;
    }
    const ContactEntry* First(const std::string& receiver, const std::string& phase) const {
        for (const ContactEntry& entry : journal) {
            if (entry.receiver == receiver && entry.phase == phase) {
                return &entry;
            }
        }
        return nullptr;
    }

    std::vector<ContactEntry> journal;
};

} // namespace engine::test
