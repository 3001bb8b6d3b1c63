#pragma once
#include <string>
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"

namespace upright {

// Plays a sound while the bottle touches the prop (a TV, a radio). A path with "tv" in it plays the TV
// stream, "Stream/tv".
class ColliderSound : public engine::Component {
public:
    std::string_view TypeName() const override { return "ColliderSound"; }
    static void DescribeFields(engine::ComponentFields<ColliderSound>& fields);

    static inline const std::string TV_SOUND = "Stream/tv";

    ColliderSound() { SetWantsFrameHooks(false); }
    const std::string& SoundOnCollide() const { return soundOnCollide; }

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    std::string soundOnCollide;
    bool m_needOff = true;
};

} // namespace upright
