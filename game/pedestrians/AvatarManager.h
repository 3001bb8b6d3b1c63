#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/ComponentSingleton.h"

namespace upright {

class Avatar;

// Ticks every pedestrian that is not paused, in registration order, once a frame. Characters out of every
// camera's view, or hidden behind the level's rooms, are neither animated nor drawn; each looks at the
// cameras once every VISIBILITY_PERIOD frames, on a frame of its own, so a crowd spawned together does not
// check all on one frame.
class AvatarManager : public ComponentSingleton<AvatarManager> {
public:
    static constexpr int VISIBILITY_PERIOD = 8;
    // Metres beyond a character's feet that still count as in view (its height and its bubble).
    static constexpr float VIEW_MARGIN = 2.5f;
    // Metres from a character's feet to the top of its head, with its hair.
    static constexpr float FIGURE_HEIGHT = 1.95f;

    std::string_view TypeName() const override { return "AvatarManager"; }

    // Adds the character unless it is registered already.
    void RegisterAvatar(Avatar& avatar);
    const std::vector<engine::Ref<Avatar>>& Avatars() const { return m_avatars; }
    // Characters ticked on the last frame.
    int Ticked() const { return m_ticked; }

    // Whether a point is in some enabled camera's view, with the margin.
    static bool InAnyView(const engine::Vector3& point);

    // Looks at the cameras for one character now: one that starts walking would otherwise be animated and
    // drawn until its own frame of the period comes round, though it may be out of every view.
    void UpdateAnimation(Avatar& avatar);

    void Update() override;

private:
    std::vector<engine::Ref<Avatar>> m_avatars;
    std::int64_t m_frame = 0;
    int m_ticked = 0;
};

} // namespace upright
