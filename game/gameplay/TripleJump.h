#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

namespace upright {

// A pickup in a room: the bottle (tag "Player") touching it hides it, pauses the game and offers the
// triple-jump video.
class TripleJump : public engine::Component {
public:
    std::string_view TypeName() const override { return "TripleJump"; }

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    std::vector<engine::Ref<engine::ParticleSystem>> m_particles;
};

} // namespace upright
