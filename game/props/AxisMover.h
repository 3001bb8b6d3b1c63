#pragma once
#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/props/GenericInteractive.h"

namespace engine {
class Rigidbody;
}

namespace upright {

// A platform sliding back and forth along one world axis, anchored to its parent: each activation draws a
// pass time of timeAnim ± timeAnimRndBias from the game's random source and keeps it for every pass. The
// body moves with move-position, so what stands on it rides along.
class AxisMover : public GenericInteractive {
public:
    void Init() override;
    // (Re)starts the passes from the start bound.
    void Run();

    float Offset() const { return m_Offset; }
    // The pass time drawn by the last Run.
    float PassTime() const { return m_PassTime; }
    const engine::Tween& Mover() const { return mover; }

protected:
    AxisMover(const engine::Vector3& axis, float bias) : timeAnimRndBias(bias), m_Axis(axis) {}

    void OnActivate() override;
    void OnDeactivate() override;

    float minValue = -0.5f;
    float maxValue = 0.5f;
    float timeAnim = 3;
    float timeAnimRndBias;
    engine::Ref<engine::Rigidbody> body;
    engine::Tween mover;

private:
    void MoveBody();

    engine::Vector3 m_Axis;
    float m_Offset = 0;
    float m_PassTime = 0;
};

} // namespace upright
