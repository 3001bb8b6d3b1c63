#pragma once
#include <string_view>
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace upright {

class IdleAISpawnPoint;

// The world scene's list of spots for standing characters.
class IdleAIManager : public engine::Component {
public:
    IdleAIManager() { SetWantsFrameHooks(false); }
    std::string_view TypeName() const override { return "IdleAIManager"; }
    static void DescribeFields(engine::ComponentFields<IdleAIManager>& fields);

    // The one of the loaded world, or nullptr.
    static IdleAIManager* Instance() { return s_Instance.Get(); }
    const std::vector<engine::Ref<IdleAISpawnPoint>>& IdleAISpawnPoints() const { return m_spawnPoint; }

    void Awake() override { s_Instance = engine::Ref<IdleAIManager>(this); }

    std::vector<engine::Ref<IdleAISpawnPoint>> m_spawnPoint;

private:
    static inline engine::Ref<IdleAIManager> s_Instance;
};

} // namespace upright
