/*
 * Prompts the world's routes and idle spots to match the record level's position. CheckSpwnAI
 * calls SpawnAI on the active ones, and AIPath answers by testing its own position list with
 * IsCurrent.
 */
#include "game/pedestrians/AISpawner.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/flow/GameDataManager.h"
#include "game/pedestrians/AIPath.h"
#include "game/pedestrians/IdleAIManager.h"
#include "game/pedestrians/IdleAISpawnPoint.h"
#include "game/pedestrians/PathPointManager.h"

namespace upright {

UPRIGHT_COMPONENT(AISpawner);

void AISpawner::DescribeFields(engine::ComponentFields<AISpawner>& fields) {
    fields.Field("CharactersDialogue", &AISpawner::m_CharactersDialogue);
}

int AISpawner::CurrentLevelPos() {
    return GameDataManager::Instance()->CurRecordLevelPos();
}

bool AISpawner::IsCurrent(const std::vector<int>& levelPositions) {
    // An empty list matches no position; {2, 5} matches only while the current key is 2 or 5.
    return std::find(levelPositions.begin(), levelPositions.end(), CurrentLevelPos()) != levelPositions.end();
}

void AISpawner::CheckSpwnAI() {
    if (PathPointManager* paths = PathPointManager::Instance()) {
        for (const auto& path : paths->Paths()) {
            // A route that is switched off is passed over entirely, so its existing walkers are
            // neither paused nor resumed here.
            if (path && path->GetGameObject().ActiveSelf()) {
                path->SpawnAI();
            }
        }
    }
    if (IdleAIManager* spots = IdleAIManager::Instance()) {
        for (const auto& spot : spots->IdleAISpawnPoints()) {
            if (spot && spot->GetGameObject().ActiveSelf()) {
                spot->SpawnAI();
            }
        }
    }
}

} // namespace upright
