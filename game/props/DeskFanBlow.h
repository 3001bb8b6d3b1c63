#pragma once
#include <string>
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
} // namespace engine

namespace upright {

// A desk fan whose wind pushes the bottle right once it entered the fan's trigger: blowPower units/s² at
// the fan's X, fading to nothing maxDistance to the right (stronger to its left); beyond that the fan lets
// the bottle go.
class DeskFanBlow : public engine::Component {
public:
    std::string_view TypeName() const override { return "DeskFanBlow"; }
    static void DescribeFields(engine::ComponentFields<DeskFanBlow>& fields);

    static inline const std::string FAN_SOUND = "SoundEffect/ventilator";

    const engine::Transform* TrackingBottle() const { return trackingBottle.Get(); }
    // The push at a world X as a fraction of blowPower (negative beyond reach).
    float PowerAt(float x) const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    float maxDistance = 2;
    float blowPower = 10;
    engine::Ref<engine::ParticleSystem> windBlowParticles;
    engine::Ref<engine::Transform> trackingBottle;
    engine::Ref<engine::Rigidbody> bodyBottle;
};

} // namespace upright
