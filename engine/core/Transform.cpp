/*
 * Keeps each transform's local placement and derives world matrices, inverses and rotations from
 * the parent chain on demand. The results stay cached until MarkChanged clears them for the
 * transform and its whole subtree, so the setters here call it after writing. World setters
 * convert their input into the parent's space and store only local values. Hierarchy edits go
 * through SiblingList, which yields the parent's child list or, for a root, the scene's root list.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

void Transform::SetLocalPosition(const Vector3& position) {
    m_LocalPosition = position;
    MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    m_LocalRotation = glm::normalize(rotation);
    MarkChanged();
}

void Transform::SetLocalScale(const Vector3& scale) {
    m_LocalScale = scale;
    MarkChanged();
}

Vector3 Transform::Position() const {
    return m_Parent ? Vector3(m_Parent->LocalToWorldMatrix() * Vector4(m_LocalPosition, 1.0f))
                    : m_LocalPosition;
}

void Transform::SetPosition(const Vector3& position) {
    // With an unrotated parent at (10, 0, 0) scaled by 2, world (14, 0, 0) becomes local (2, 0,
    // 0): subtract 10, then halve.
    SetLocalPosition(m_Parent ? Vector3(m_Parent->WorldToLocalMatrix() * Vector4(position, 1.0f)) : position);
}

Quaternion Transform::Rotation() const {
    if (m_Parent == nullptr) {
        return m_LocalRotation;
    }
    if (!m_RotationKnown) {
        // Normalized at every level so rounding errors do not build up down a deep chain.
        m_WorldRotation = glm::normalize(m_Parent->Rotation() * m_LocalRotation);
        m_RotationKnown = true;
    }
    return m_WorldRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    // World rotation is parent times local, so local is the parent's inverse times world: 120
    // degrees under a parent turned 90 about the same axis leaves 30.
    SetLocalRotation(m_Parent ? glm::inverse(m_Parent->Rotation()) * rotation : rotation);
}

Vector3 Transform::LossyScale() const {
    return m_Parent ? m_Parent->LossyScale() * m_LocalScale : m_LocalScale;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    // What SetPosition then SetRotation set (neither reads this transform's own placement), marked once:
    // physics writes every moving body back each step.
    m_LocalPosition = m_Parent ? Vector3(m_Parent->WorldToLocalMatrix() * Vector4(position, 1.0f)) : position;
    m_LocalRotation = glm::normalize(m_Parent ? glm::inverse(m_Parent->Rotation()) * rotation : rotation);
    MarkChanged();
}

Matrix4 Transform::LocalMatrix() const {
    Matrix4 matrix = glm::translate(Matrix4(1.0f), m_LocalPosition) * glm::mat4_cast(m_LocalRotation);
    return glm::scale(matrix, m_LocalScale);
}

const Matrix4& Transform::CachedLocalToWorld() const {
    if (!m_WorldKnown) {
        // Recurses up to the nearest ancestor whose matrix is known and fills the caches on the
        // way back.
        m_LocalToWorld = m_Parent ? m_Parent->CachedLocalToWorld() * LocalMatrix() : LocalMatrix();
        m_WorldKnown = true;
    }
    return m_LocalToWorld;
}

Matrix4 Transform::LocalToWorldMatrix() const {
    return CachedLocalToWorld();
}

namespace {
// The inverse of translate · rotate · scale, with a zero scale axis mapping to zero instead of infinity:
// a flattened parent must not fill its children's placement with NaN.
Matrix4 InverseLocalMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Vector3 inverseScale(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        // A scale of (2, 0, 4) gives (0.5, 0, 0.25).
        inverseScale[axis] = scale[axis] != 0.0f ? 1.0f / scale[axis] : 0.0f;
    }
    const Matrix4 unrotate = glm::mat4_cast(glm::inverse(rotation));
    return glm::scale(Matrix4(1.0f), inverseScale) * unrotate * glm::translate(Matrix4(1.0f), -position);
}
} // namespace

const Matrix4& Transform::CachedWorldToLocal() const {
    // Every SetPosition under a parent needs the parent's inverse: a walker steps each frame.
    if (!m_InverseKnown) {
        const Matrix4 local = InverseLocalMatrix(m_LocalPosition, m_LocalRotation, m_LocalScale);
        // The inverse of parent times local is inverse local times inverse parent, hence the
        // swapped order against CachedLocalToWorld.
        m_WorldToLocal = m_Parent ? local * m_Parent->CachedWorldToLocal() : local;
        m_InverseKnown = true;
    }
    return m_WorldToLocal;
}

Matrix4 Transform::WorldToLocalMatrix() const {
    return CachedWorldToLocal();
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(LocalToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(WorldToLocalMatrix() * Vector4(world, 1.0f));
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return glm::inverse(Rotation()) * world;
}

void Transform::Translate(const Vector3& offset, bool local) {
    SetPosition(Position() + (local ? Rotation() * offset : offset));
}

void Transform::Rotate(const Vector3& degrees, bool local) {
    const Quaternion turn = EulerToQuaternion(degrees);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (local) {
        SetLocalRotation(m_LocalRotation * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 direction = target - Position();
    if (glm::length(direction) > 1e-6f) {
        SetRotation(LookRotation(direction, worldUp));
    }
}

std::vector<Transform*>& Transform::SiblingList() const {
    return m_Parent ? m_Parent->m_Children : GetGameObject().GetScene().RootList();
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == m_Parent) {
        return;
    }
    // A collider's body may be another one now.
    ListenersChanged();
    // A cycle would leave the walks up m_Parent and MarkChanged's walk down without an end.
    if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        Log::Error("SetParent: " + GetGameObject().Name() + " cannot become a child of its own descendant");
        return;
    }
    // World values are read before relinking, as they depend on the old parent.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();

    // SiblingList follows m_Parent, so the erase has to come before the assignment and the
    // push_back after it.
    std::erase(SiblingList(), this);
    m_Parent = parent;
    SiblingList().push_back(this);
    ++s_ParentChanges;

    if (keepWorld) {
        m_LocalPosition =
            m_Parent ? Vector3(m_Parent->WorldToLocalMatrix() * Vector4(position, 1.0f)) : position;
        m_LocalRotation = m_Parent ? glm::normalize(glm::inverse(m_Parent->Rotation()) * rotation) : rotation;
        const Vector3 parentScale = m_Parent ? m_Parent->LossyScale() : Vector3(1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            // World scale 6 under a parent of 3 becomes 2; on an axis where the parent is 0 no
            // local value can restore it, so the world value is stored.
            m_LocalScale[axis] = parentScale[axis] != 0.0f ? scale[axis] / parentScale[axis] : scale[axis];
        }
    }
    MarkChanged();
    GetGameObject().RefreshActiveInHierarchy();
}

Transform* Transform::Root() {
    Transform* root = this;
    while (root->m_Parent) {
        root = root->m_Parent;
    }
    return root;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return m_Children[static_cast<std::size_t>(index)];
}

int Transform::SiblingIndex() const {
    const auto& siblings = SiblingList();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = SiblingList();
    // The index counts positions with this transform taken out: in A, B, C, D moving A to 2 gives
    // B, C, A, D, and 9 clamps to 3, the end.
    std::erase(siblings, this);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(SiblingList().size()));
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Starts at this, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* node = this; node != nullptr; node = node->m_Parent) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) {
        return nullptr; // a descendant is asked for, never this transform
    }
    const Transform* node = this;
    // Each pass takes one name off the path: "Arm/Hand" looks for "Arm", then "Hand" below it. The
    // first child with a matching name is followed and the others are not tried; "Arm/" yields Arm
    // itself.
    while (!nameOrPath.empty() && node != nullptr) {
        const std::size_t slash = nameOrPath.find('/');
        const std::string_view name = nameOrPath.substr(0, slash);
        nameOrPath = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : node->m_Children) {
            if (child->GetGameObject().Name() == name) {
                next = child;
                break;
            }
        }
        node = next;
    }
    return const_cast<Transform*>(node);
}

// Walks the whole subtree even where caches are already cleared, because each descendant also
// needs its changed flag set and a new version. The counter rises per transform: from 10, a parent
// with two childless children gives 11, 12 and 13.
void Transform::MarkChanged() {
    m_HasChanged = true;
    m_WorldKnown = false;
    m_InverseKnown = false;
    m_RotationKnown = false;
    m_Version = ++s_Changes;
    for (Transform* child : m_Children) {
        child->MarkChanged();
    }
}

} // namespace engine
