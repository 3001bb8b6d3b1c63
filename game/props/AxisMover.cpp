/*
 * Moves a platform by an endless yoyo tween that changes only m_Offset; after each tween update
 * MoveBody turns that offset into an anchored position for the rigidbody. Activation fetches the
 * body and starts the tween, and deactivation kills it.
 */
#include "game/props/AxisMover.h"

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/props/PropSupport.h"

namespace upright {

void AxisMover::Init() {
    body = GetComponent<engine::Rigidbody>();
    Run();
}

void AxisMover::Run() {
    // Killing the old tween first keeps two from driving m_Offset when Run is called again.
    mover.Kill();
    mover = {};
    m_Offset = minValue;
    // A timeAnim of 3 with a bias of 0.5 draws between 2.5 and 3.5 seconds.
    m_PassTime = timeAnim + engine::Random::Range(-timeAnimRndBias, timeAnimRndBias);
    mover = engine::Tween::To([this] { return m_Offset; }, [this](float value) { m_Offset = value; },
                              maxValue, m_PassTime)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetTarget(this)
                .SetFixedStep()
                .OnUpdate([this] { MoveBody(); });
}

void AxisMover::MoveBody() {
    if (body) {
        body->MovePosition(AnchoredPosition(GetTransform(), m_Axis * m_Offset));
    }
}

void AxisMover::OnActivate() {
    Init();
    Run();
}

void AxisMover::OnDeactivate() {
    mover.Kill();
    mover = {};
}

} // namespace upright
