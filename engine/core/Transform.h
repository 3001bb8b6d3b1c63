#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Placement of a scene object relative to its parent, and the parent-child hierarchy itself.
// World values are derived from the chain of parents on every read.
class Transform : public Component {
public:
    std::string_view TypeName() const override { return "Transform"; }

    const Vector3& LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    const Vector3& LocalScale() const { return m_LocalScale; }
    void SetLocalScale(const Vector3& scale);
    Vector3 LocalEulerAngles() const { return QuaternionToEuler(m_LocalRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerToQuaternion(degrees)); }

    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const { return QuaternionToEuler(Rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerToQuaternion(degrees)); }
    // Product of the scales down the chain (exact only without rotated, non-uniform parents).
    Vector3 LossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }

    Matrix4 LocalMatrix() const;
    Matrix4 LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const;

    // Moves by an offset in world space (or in local axes when local is true).
    void Translate(const Vector3& offset, bool local = false);
    // Turns by Euler degrees about the local axes (or the world axes).
    void Rotate(const Vector3& degrees, bool local = true);
    // Turns so that Forward points at the target, keeping Up as close to worldUp as possible.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));

    Transform* Parent() const { return m_Parent; }
    // Re-parents (nullptr: to the scene root). keepWorld keeps the world placement, otherwise the local one.
    void SetParent(Transform* parent, bool keepWorld = true);
    Transform* Root();
    const std::vector<Transform*>& Children() const { return m_Children; }
    int ChildCount() const { return static_cast<int>(m_Children.size()); }
    Transform* GetChild(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& ancestor) const;
    // A descendant by name or relative path "Child/Grandchild", active or not.
    Transform* Find(std::string_view nameOrPath) const;

    // Set by any change to this transform or an ancestor; cleared by whoever mirrors transforms (physics).
    bool HasChanged() const { return m_HasChanged; }
    void ClearChanged() { m_HasChanged = false; }
    // Counts the changes of every transform, so physics can tell in one look that none happened.
    static std::uint64_t Changes() { return s_Changes; }
    // Moves on with every change to this transform or an ancestor (and only then), so what is worked out
    // from one transform's placement can be kept while others move.
    std::uint64_t Version() const { return m_Version; }
    // Counts re-parentings of every transform, so layouts that follow the hierarchy can tell none happened.
    static std::uint64_t ParentChanges() { return s_ParentChanges; }

private:
    friend class Scene;
    void MarkChanged();
    std::vector<Transform*>& SiblingList() const;
    const Matrix4& CachedLocalToWorld() const;
    const Matrix4& CachedWorldToLocal() const;

    Vector3 m_LocalPosition{0, 0, 0};
    Quaternion m_LocalRotation{1, 0, 0, 0};
    Vector3 m_LocalScale{1, 1, 1};
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
    bool m_HasChanged = true;
    std::uint64_t m_Version = 0;
    // The world placement, worked out once after a change here or above (MarkChanged clears them).
    mutable Matrix4 m_LocalToWorld{1.0f};
    mutable Matrix4 m_WorldToLocal{1.0f};
    mutable Quaternion m_WorldRotation{1, 0, 0, 0};
    mutable bool m_WorldKnown = false;
    mutable bool m_InverseKnown = false;
    mutable bool m_RotationKnown = false;
    static inline std::uint64_t s_Changes = 0;
    static inline std::uint64_t s_ParentChanges = 0;
};

} // namespace engine
