#include "game/props/CandyMachine.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/TimerScheduler.h"
#include "engine/render/ParticleSystem.h"

namespace upright {

UPRIGHT_COMPONENT(CandyMachine);

void CandyMachine::DescribeFields(engine::ComponentFields<CandyMachine>& fields) {
    fields.Field("timeToTurnOn", &CandyMachine::timeToTurnOn).Field("emitter", &CandyMachine::emitter);
}

void CandyMachine::OnCollisionEnter(const engine::Collision&) {
    if (!emitter) {
        return;
    }
    emitter->Play();
    // Not bound to the machine: the stop runs even if the machine went away, and checks the emitter.
    engine::TimerScheduler::Current().After(timeToTurnOn, [emitter = emitter] {
        engine::Log::Info("stop");
        if (emitter) {
            emitter->Stop();
        }
    });
}

} // namespace upright
