#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace upright {

class PatrolAI;
class ResourceItem;
class ResLoadParam;

// A walking route of the world scene and the walkers on it, populated for its level positions only.
class AIPath : public engine::Component {
public:
    std::string_view TypeName() const override { return "AIPath"; }
    static void DescribeFields(engine::ComponentFields<AIPath>& fields);

    // Not spawned: starts spawning when the current level position is one of the route's. Spawned: shows
    // the walkers when it is, hides them when it is not.
    void SpawnAI();

    bool Spawned() const { return m_AISpawned; }
    const std::vector<engine::Ref<PatrolAI>>& Avatars() const { return m_avatar; }
    const std::vector<engine::Vector3>& Points() const { return m_paths; }
    const std::vector<int>& LevelPositions() const { return m_levelPos; }
    const std::vector<std::string>& ValidAnimations() const { return m_vaildAni; }
    float RandomRadius() const { return m_randomRadius; }
    int MaxAICount() const { return m_maxAICount; }

    void Awake() override;

    bool m_revert = false;
    float m_randomRadius = 5.0f;
    int m_maxAICount = 3;
    std::vector<std::string> m_vaildAni;
    std::vector<int> m_levelPos;
    std::vector<engine::Vector3> m_paths;

private:
    engine::Routine SpawnRoutine();
    void SpawnOne();
    void OnCharacterLoaded(const std::shared_ptr<ResourceItem>& item,
                           const std::shared_ptr<ResLoadParam>& param);
    void OnAnimationLoaded(const std::shared_ptr<ResourceItem>& item,
                           const std::shared_ptr<ResLoadParam>& param);

    std::vector<engine::Ref<PatrolAI>> m_avatar;
    bool m_AISpawned = false;
};

} // namespace upright
