#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/pedestrians/Avatar.h"

namespace upright {

class ResourceItem;
class ResLoadParam;

// A walker: walks its route end to end, turns back along it and takes a new gait at each end.
class PatrolAI : public Avatar {
public:
    static constexpr const char* CHARACTER_ANI_CTRL_PATH = "AnimatorController/";

    std::string_view TypeName() const override { return "PatrolAI"; }

    void OnSpwn() override {}
    void StartTick() override;
    void Tick(float deltaTime) override;

    void SetPath(const std::vector<engine::Vector3>& points) { m_path = points; }
    const std::vector<engine::Vector3>& Path() const { return m_path; }
    engine::Transform& AvatarTransform() { return GetTransform(); }
    engine::Vector3 AvatarPosition() const { return GetTransform().Position(); }
    void SetAvatarPosition(const engine::Vector3& position) { GetTransform().SetPosition(position); }
    const engine::Vector3& Direction() const { return m_direction; }
    void SetDirection(const engine::Vector3& direction);
    int CurIndex() const { return m_curIndex; }
    const engine::Vector3& Target() const { return m_target; }

    // Puts a walk animation on the model and walks at its speed; false (logged) for a name without one.
    bool ApplyWalkAnimation(const std::string& name, const std::shared_ptr<ResourceItem>& item);

private:
    void HeadForCurrent();
    void ChangeWalkAnimation();
    void OnWalkAnimationLoaded(const std::shared_ptr<ResourceItem>& item,
                               const std::shared_ptr<ResLoadParam>& param);

    std::vector<engine::Vector3> m_path;
    engine::Vector3 m_direction{0.0f, 0.0f, 1.0f};
    engine::Vector3 m_target{0.0f};
    bool m_stop = false;
    int m_curIndex = 0;
};

} // namespace upright
