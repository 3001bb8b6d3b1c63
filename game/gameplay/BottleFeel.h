#pragma once
#include <string>
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

namespace upright {

// On the bottle: how a landing and a crash feel. A landing plays its sound, puffs dust at the bottle's foot
// and squashes the bottle's model for a moment; a landing after two kicks (a double flip) answers with more
// squash, a sparkle and a brighter sound. A crash (the bottle touched the floor) thuds and shakes the
// camera. A win pops with the confetti. It only listens to the bottle's and the game's events; it changes
// neither the bottle's physics nor its collider, only the model under it.
class BottleFeel : public engine::Component {
public:
    std::string_view TypeName() const override { return "BottleFeel"; }
    static void DescribeFields(engine::ComponentFields<BottleFeel>& fields);

    // The model's height as a share of its rest height now: 1 at rest, less while squashed.
    float SquashNow() const;
    // How deep a landing after that many kicks squashes the model (0: not at all).
    float SquashFor(int kicks) const { return kicks >= 2 ? squashDouble : squash; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnLand(int kicks);
    void OnCrash();
    void OnWin();
    void ApplySquash(float amount);

    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::ParticleSystem> dust;
    engine::Ref<engine::ParticleSystem> sparkle;
    int dustAmount = 14;
    int dustAmountDouble = 26;
    int sparkleAmount = 24;
    float squash = 0.16f;
    float squashDouble = 0.28f;
    float squashSeconds = 0.22f;
    float crashShake = 0.16f;
    float crashShakeSeconds = 0.35f;
    std::string landSound = "SoundEffect/bottle_land";
    std::string doubleSound = "SoundEffect/land_double";
    std::string crashSound = "SoundEffect/bottle_crash";
    std::string winSound = "SoundEffect/confetti_pop";

    float m_squashDepth = 0;
    float m_squashLeft = 0;
};

} // namespace upright
