/*
 * Drives the vacuum with two tweens in turn, both writing localX, which MoveBody converts to an
 * anchored position for the rigidbody. Run makes the single first pass and starts the looping
 * sound; its completion calls Sweep, which yoyos without end until deactivation kills the tween.
 * Both use the fixed step, in keeping with a body moved through physics.
 */
#include "game/props/CleanerMover.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/props/PropSupport.h"

namespace upright {

UPRIGHT_COMPONENT(CleanerMover);

void CleanerMover::DescribeFields(engine::ComponentFields<CleanerMover>& fields) {
    fields.Field("minX", &CleanerMover::minX)
        .Field("maxX", &CleanerMover::maxX)
        .Field("firstPathTime", &CleanerMover::firstPathTime)
        .Field("secondPathTime", &CleanerMover::secondPathTime)
        .Field("cleanerHand", &CleanerMover::cleanerHand);
}

void CleanerMover::Init() {
    body = GetComponent<engine::Rigidbody>();
    UpdateHandSize();
    Run();
}

void CleanerMover::UpdateHandSize() {
    if (cleanerHand) {
        cleanerHand->SetLocalScale(cleanerHand->LocalScale());
    }
}

void CleanerMover::Run() {
    mover.Kill();
    // Only one tween may write localX, so a restart first ends whichever pass is under way.
    mover = {};
    // The first pass starts from the present position, not from minX, so activation causes no
    // jump.
    localX = GetTransform().LocalPosition().x;
    mover = engine::Tween::To([this] { return localX; }, [this](float value) { localX = value; }, maxX,
                              firstPathTime)
                .SetEase(engine::Ease::InOutSine)
                .SetTarget(this)
                .SetFixedStep()
                .OnStart([this] { PlaySoundAt(GetTransform(), VACUUM_SOUND, true); })
                .OnUpdate([this] { MoveBody(); })
                .OnComplete([this] { Sweep(); });
}

void CleanerMover::Sweep() {
    // The sweep starts from where the transform is now. With the default fields and a start at x
    // 0, the first pass takes 2 seconds to 0.5, then each sweep takes 4 seconds between about 0.5
    // and -0.5.
    localX = GetTransform().LocalPosition().x;
    mover = engine::Tween::To([this] { return localX; }, [this](float value) { localX = value; }, minX,
                              secondPathTime)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetTarget(this)
                .SetFixedStep()
                .OnUpdate([this] { MoveBody(); });
}

void CleanerMover::MoveBody() {
    if (body) {
        body->MovePosition(AnchoredPosition(GetTransform(), engine::Vector3(localX, 0, 0)));
    }
}

void CleanerMover::OnActivate() {
    Init();
    Run();
}

void CleanerMover::OnDeactivate() {
    // The sweep loops forever and would not end by itself, so it is killed here.
    mover.Kill();
    mover = {};
}

} // namespace upright
