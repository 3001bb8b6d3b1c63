/*
 * Drives the registered pedestrians each frame and spares the work of showing those no camera can
 * see. Update drops destroyed characters, ticks the unpaused ones and, when a character's turn
 * comes, has UpdateAnimation switch its renderers and animator by the view and room tests. Ticking
 * does not depend on the result, so an unseen walker keeps moving and can come back into view.
 */
#include "game/pedestrians/AvatarManager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "game/pedestrians/Avatar.h"
#include "game/pedestrians/RoomsOnScreen.h"

namespace upright {

void AvatarManager::RegisterAvatar(Avatar& avatar) {
    const auto found =
        std::find_if(m_avatars.begin(), m_avatars.end(),
                     [&avatar](const engine::Ref<Avatar>& held) { return held.Get() == &avatar; });
    if (found == m_avatars.end()) {
        m_avatars.emplace_back(&avatar);
    }
}

bool AvatarManager::InAnyView(const engine::Vector3& point) {
    // The character's middle, with a sphere around it that takes in its head and its bubble.
    const engine::Vector3 centre = point + engine::Vector3(0.0f, 1.0f, 0.0f);
    for (const engine::Camera* camera : engine::RenderWorld::Cameras()) {
        const engine::Vector4 view = camera->ViewMatrix() * engine::Vector4(centre, 1.0f);
        if (view.z < camera->NearClipPlane() - VIEW_MARGIN || view.z > camera->FarClipPlane() + VIEW_MARGIN) {
            continue;
        }
        const float halfHeight = std::tan(camera->FieldOfView() * 0.5f * engine::DEG_TO_RAD);
        const float depth = std::max(view.z, 0.01f);
        // Turns the margin from metres into clip-space units, one unit being half the view's
        // height at this depth. With a 60 degree field of view at depth 10, halfHeight is about
        // 0.577 and marginY is 2.5 / 5.77, about 0.43; an aspect of 2 halves that for marginX.
        const float marginY = VIEW_MARGIN / (depth * halfHeight);
        const float marginX = marginY / std::max(camera->Aspect(), 0.01f);
        const engine::Vector4 clip = camera->ProjectionMatrix() * view;
        if (clip.w <= 0.0f) {
            return true; // at the camera itself
        }
        const float x = clip.x / clip.w;
        const float y = clip.y / clip.w;
        if (std::abs(x) <= 1.0f + marginX && std::abs(y) <= 1.0f + marginY) {
            return true;
        }
    }
    return false;
}

void AvatarManager::UpdateAnimation(Avatar& avatar) {
    const engine::Vector3 feet = avatar.GetTransform().Position();
    bool seen = InAnyView(feet);
    // Street people behind the level's rooms are hidden by the rooms' back walls: not drawn either.
    const engine::Camera* main = engine::Camera::Main();
    // The room test looks from the main camera alone, so it applies only when there is a single
    // camera; with more, another might see past the rooms.
    if (seen && main != nullptr && engine::RenderWorld::Cameras().size() == 1 &&
        RoomsOnScreen::HidesFigure(*main, feet, FIGURE_HEIGHT)) {
        seen = false;
    }
    avatar.SetDrawn(seen);
    engine::Animator* animator = avatar.AvatarAnimator();
    if (animator != nullptr && animator->IsEnabled() != seen) {
        animator->SetEnabled(seen);
    }
}

void AvatarManager::Update() {
    const float deltaTime = engine::Time::DeltaTime();
    m_ticked = 0;
    // Removes characters destroyed since the last frame, keeping the order of the rest.
    std::erase_if(m_avatars, [](const engine::Ref<Avatar>& avatar) { return !avatar; });
    // Indexed, because a Tick that registers a character can grow the vector, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < m_avatars.size(); ++i) {
        Avatar* avatar = m_avatars[i].Get();
        if (avatar == nullptr || avatar->IsPaused()) {
            continue;
        }
        avatar->Tick(deltaTime);
        ++m_ticked;
        // The index staggers the checks: with a period of 8, the character at index 3 is checked
        // on frames 5, 13 and 21.
        if ((m_frame + static_cast<std::int64_t>(i)) % VISIBILITY_PERIOD == 0) {
            UpdateAnimation(*avatar);
        }
    }
    ++m_frame;
}

} // namespace upright
