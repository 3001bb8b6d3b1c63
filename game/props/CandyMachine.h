#pragma once
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

namespace upright {

// A candy machine that spills sweets (its emitter) for timeToTurnOn seconds at every touch, by anything.
class CandyMachine : public engine::Component {
public:
    std::string_view TypeName() const override { return "CandyMachine"; }
    static void DescribeFields(engine::ComponentFields<CandyMachine>& fields);

    CandyMachine() { SetWantsFrameHooks(false); }

    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    float timeToTurnOn = 5;
    engine::Ref<engine::ParticleSystem> emitter;
};

} // namespace upright
