#pragma once
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

// Clones a live object and its descendants through the component registry's field reflection: names, tags,
// layers, active flags, placements, and every registered component with its registered fields. References
// into the cloned tree point at the clone's own objects; references outside it are kept. Like a template,
// the clone is built inactive and activated (as the original's flag says) once complete. Components that
// are not registered are skipped with a warning; state that is not a registered field is not copied.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
// The same, then places the clone at a world position and rotation.
GameObject* Instantiate(const GameObject& original, Transform* parent, const Vector3& position,
                        const Quaternion& rotation);

} // namespace engine
