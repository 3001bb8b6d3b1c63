#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/pedestrians/IdleAIConfig.h"

namespace upright {

class IdleAI;
class ResourceItem;
class ResLoadParam;

// A spot of the world scene where standing characters are populated for its level positions only.
class IdleAISpawnPoint : public engine::Component {
public:
    std::string_view TypeName() const override { return "IdleAISpawnPoint"; }
    static void DescribeFields(engine::ComponentFields<IdleAISpawnPoint>& fields);

    // As a route's step: spawns once the current level position is one of the spot's, then shows or hides
    // its characters by it.
    void SpawnAI();

    const std::vector<engine::Ref<IdleAIConfig>>& IdleAIConfigs() const { return m_config; }
    const std::vector<int>& LevelPositions() const { return m_levelPos; }
    const std::vector<engine::Ref<IdleAI>>& Avatars() const { return m_avatar; }
    bool Spawned() const { return m_AISpawned; }

    std::vector<engine::Ref<IdleAIConfig>> m_config;
    std::vector<int> m_levelPos;

private:
    engine::Routine SpawnRoutine();
    void SpawnOne(int index);
    void OnCharacterLoaded(const std::shared_ptr<ResourceItem>& item,
                           const std::shared_ptr<ResLoadParam>& param);

    std::vector<engine::Ref<IdleAI>> m_avatar;
    bool m_AISpawned = false;
};

} // namespace upright
