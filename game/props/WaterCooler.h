#pragma once
#include <string>
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class ParticleSystem;
}

namespace upright {

// A water cooler that spouts and launches the bottle again at every touch (its jumps reset first, so the kick
// is never refused), spraying for m_duration - 1 seconds.
class WaterCooler : public engine::Component {
public:
    std::string_view TypeName() const override { return "WaterCooler"; }
    static void DescribeFields(engine::ComponentFields<WaterCooler>& fields);

    void Start() override;
    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine Stop();

    engine::Ref<engine::ParticleSystem> particles;
    std::string m_Audio;
    float m_duration = 3.3f;
};

} // namespace upright
