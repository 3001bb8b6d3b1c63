/*
 * Walks a character from point to point along its path. Tick steps towards m_target; on arrival
 * the index moves on and HeadForCurrent derives the next target, direction and facing from it. At
 * the last point the path itself is reversed, so the index only ever has to count up. The new gait
 * requested there arrives later through a load callback, and the old speed holds until then. The
 * path has to be set before StartTick, which takes the first target from it.
 */
#include "game/pedestrians/PatrolAI.h"

#include <algorithm>
#include <any>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/ResLoadParam.h"
#include "game/data/ResourceItem.h"
#include "game/data/ResourcesManager.h"
#include "game/gameplay/Config.h"

namespace upright {

UPRIGHT_COMPONENT(PatrolAI);

// Stores a unit vector, so speed alone sets the pace: (3, 0, 4) has length 5 and becomes (0.6, 0,
// 0.8). A zero vector stays zero instead of being divided by its length.
void PatrolAI::SetDirection(const engine::Vector3& direction) {
    const float length = glm::length(direction);
    m_direction = length > 0 ? direction / length : engine::Vector3(0.0f);
}

// The heading comes first, so the first Tick already has a target on the path and not the default
// one.
void PatrolAI::StartTick() {
    HeadForCurrent();
    Avatar::StartTick();
}

void PatrolAI::HeadForCurrent() {
    if (m_path.empty()) {
        return;
    }
    // Keeps the index valid when a shorter path has been set: index 5 on three points becomes 2.
    m_curIndex = std::clamp(m_curIndex, 0, static_cast<int>(m_path.size()) - 1);
    m_target = m_path[static_cast<std::size_t>(m_curIndex)];
    SetDirection(m_target - AvatarPosition());
    // Walkers stay upright: they turn about the vertical axis only.
    const engine::Vector3 flat(m_target.x, AvatarPosition().y, m_target.z);
    // Directly above or below the target there is no horizontal direction to look in, so the
    // walker keeps its facing.
    if (glm::length(flat - AvatarPosition()) > 1e-4f) {
        GetTransform().LookAt(flat);
    }
}

void PatrolAI::Tick(float deltaTime) {
    // Two points are the least a route needs, because turning back sets the index to 1.
    if (m_path.size() < 2 || m_stop || !GetGameObject().ActiveInHierarchy()) {
        return;
    }
    const engine::Vector3 step = m_direction * speed * deltaTime;
    const engine::Vector3 position = AvatarPosition();
    // Strictly farther than a step: a walker standing on its target (a route started on its first point)
    // moves on to the next one instead of stepping by nothing for ever.
    if (glm::length(m_target - position) > glm::length(step)) {
        SetAvatarPosition(position + step);
        return;
    }
    // Lands exactly on the point and drops the rest of the step, so errors do not build up from
    // lap to lap.
    SetAvatarPosition(m_target);
    if (m_curIndex == static_cast<int>(m_path.size()) - 1) {
        ChangeWalkAnimation();
        // With A, B, C and the walker on C, the path becomes C, B, A: it now stands on index 0,
        // and index 1 (B) is next.
        std::reverse(m_path.begin(), m_path.end());
        m_curIndex = 1;
    } else {
        ++m_curIndex;
    }
    HeadForCurrent();
}

void PatrolAI::ChangeWalkAnimation() {
    const auto& names = Config::WalkAniCtl;
    const std::string name(
        names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(names.size())))]);
    // The name travels with the request because the speed is looked up by it once the controller
    // has arrived.
    ResourcesManager::Instance()->LoadAssetAsync(
        CHARACTER_ANI_CTRL_PATH + name, ResLoadCallback(this, &PatrolAI::OnWalkAnimationLoaded),
        std::make_shared<ResLoadParam>(std::any(name)), TaskPriority::Normal);
}

void PatrolAI::OnWalkAnimationLoaded(const std::shared_ptr<ResourceItem>& item,
                                     const std::shared_ptr<ResLoadParam>& param) {
    const std::string* name = param ? std::any_cast<std::string>(&param->CustomParam()) : nullptr;
    if (name != nullptr) {
        ApplyWalkAnimation(*name, item);
    }
}

// The result speaks only for the speed; whether a controller was put on the model does not affect
// it.
bool PatrolAI::ApplyWalkAnimation(const std::string& name, const std::shared_ptr<ResourceItem>& item) {
    if (const auto controller = item ? item->ResourceAs<engine::AnimatorController>() : nullptr) {
        if (engine::Animator* animator = AvatarAnimator()) {
            animator->SetController(controller);
        }
    }
    const auto& speeds = Config::AniSpeedMap();
    const auto found = speeds.find(name);
    if (found == speeds.end()) {
        engine::Log::Error("PatrolAI: walk animation \"" + name + "\" has no speed; the walker keeps " +
                           std::to_string(speed));
        return false;
    }
    speed = found->second;
    return true;
}

} // namespace upright
