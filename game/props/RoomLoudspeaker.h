#pragma once
#include <string>
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace upright {

// A loudspeaker that plays one of three tunes, picked with the game's random source, while the bottle
// touches it, and pumps (animation trigger "Loudspeaker").
class RoomLoudspeaker : public engine::Component {
public:
    std::string_view TypeName() const override { return "RoomLoudspeaker"; }
    static void DescribeFields(engine::ComponentFields<RoomLoudspeaker>& fields);

    static inline const std::string CLIP_PREFIX = "SoundEffect/loudspeakers-";

    RoomLoudspeaker() { SetWantsFrameHooks(false); }
    // The tune picked last, or the empty text.
    const std::string& Audio() const { return m_Audio; }

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    engine::Ref<engine::Animator> thisAnimator;
    std::string m_Audio;
};

} // namespace upright
