#pragma once
#include <string>
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

namespace upright {

// A grill whose flames light every m_internal seconds and burn m_fireDuration; a bottle in the grill's
// trigger while they burn loses the attempt. With the defaults the first flame lights 1 s in.
class FireGrill : public engine::Component {
public:
    std::string_view TypeName() const override { return "FireGrill"; }
    static void DescribeFields(engine::ComponentFields<FireGrill>& fields);

    static constexpr float m_internal = 4;
    static constexpr float m_fireDuration = 2.1f;

    bool IsBurning() const { return m_isTrapEnabled; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    void SetUpTrap();
    void Trigger(const engine::Collider& other);

    engine::Ref<engine::ParticleSystem> m_particles;
    bool m_isTrapEnabled = false;
    float m_accumulateTime = 3;
    std::string m_audio = "SoundEffect/grill_flame";
};

} // namespace upright
