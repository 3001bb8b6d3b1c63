#pragma once
#include <string_view>

#include "engine/anim/Tween.h"
#include "engine/assets/ComponentFields.h"
#include "engine/core/Object.h"
#include "game/props/GenericInteractive.h"

namespace engine {
class Rigidbody;
class Transform;
} // namespace engine

namespace upright {

// A robot vacuum: drives from where it stands to maxX in firstPathTime, then sweeps back and forth
// towards minX every secondPathTime, humming "Stream/vacuum_edited" from itself. Offsets are from its
// parent; the body moves with move-position.
class CleanerMover : public GenericInteractive {
public:
    static constexpr Mode mode = Mode::HorizontalMove;
    static inline const std::string VACUUM_SOUND = "Stream/vacuum_edited";

    std::string_view TypeName() const override { return "CleanerMover"; }
    static void DescribeFields(engine::ComponentFields<CleanerMover>& fields);

    void Init() override;
    void Run();
    // Writes the hand's scale back as it is (the hand keeps its authored size).
    void UpdateHandSize();

    float Offset() const { return localX; }
    const engine::Tween& Mover() const { return mover; }

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void MoveBody();
    void Sweep();

    float minX = -0.5f;
    float maxX = 0.5f;
    float firstPathTime = 2;
    float secondPathTime = 4;
    engine::Ref<engine::Transform> cleanerHand;
    engine::Ref<engine::Rigidbody> body;
    float localX = 0;
    engine::Tween mover;
};

} // namespace upright
