#pragma once
#include <string_view>
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace upright {

class AIPath;

// The world scene's list of walking routes.
class PathPointManager : public engine::Component {
public:
    PathPointManager() { SetWantsFrameHooks(false); }
    std::string_view TypeName() const override { return "PathPointManager"; }
    static void DescribeFields(engine::ComponentFields<PathPointManager>& fields);

    // The one of the loaded world, or nullptr.
    static PathPointManager* Instance() { return s_Instance.Get(); }
    const std::vector<engine::Ref<AIPath>>& Paths() const { return m_paths; }

    void Awake() override { s_Instance = engine::Ref<PathPointManager>(this); }

    std::vector<engine::Ref<AIPath>> m_paths;

private:
    static inline engine::Ref<PathPointManager> s_Instance;
};

} // namespace upright
