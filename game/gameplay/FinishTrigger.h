#pragma once
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

namespace upright {

// On the finish platform: the bottle (tag "Player") entering the trigger wins the level; the confetti and
// the "level_done" sound wait for the after-win event.
class FinishTrigger : public engine::Component {
public:
    std::string_view TypeName() const override { return "FinishTrigger"; }
    static void DescribeFields(engine::ComponentFields<FinishTrigger>& fields);

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void PlayLevelEffect();

    int confettisAmount = 100;
    engine::Ref<engine::ParticleSystem> confettis;
};

} // namespace upright
