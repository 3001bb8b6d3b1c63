#pragma once
#include <string_view>
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace upright {

// Populates the world's routes and spots for the record level's position and hides the characters of the
// others. Holds the parent under which speech bubbles are made.
class AISpawner : public engine::Component {
public:
    AISpawner() { SetWantsFrameHooks(false); }
    std::string_view TypeName() const override { return "AISpawner"; }
    static void DescribeFields(engine::ComponentFields<AISpawner>& fields);

    // The one of the loaded world, or nullptr (a world without pedestrians).
    static AISpawner* Instance() { return s_Instance.Get(); }

    // Spawns or shows the characters of the current level position, hides the others'.
    void CheckSpwnAI();
    engine::Transform* CharactersDialogue() const { return m_CharactersDialogue.Get(); }
    void SetCharactersDialogue(engine::Transform* parent) {
        m_CharactersDialogue = engine::Ref<engine::Transform>(parent);
    }

    // The record level's position key.
    static int CurrentLevelPos();
    static bool IsCurrent(const std::vector<int>& levelPositions);

    void Awake() override { s_Instance = engine::Ref<AISpawner>(this); }

private:
    engine::Ref<engine::Transform> m_CharactersDialogue;

    static inline engine::Ref<AISpawner> s_Instance;
};

} // namespace upright
