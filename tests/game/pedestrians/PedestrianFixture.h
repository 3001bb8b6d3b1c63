/*
 * Sets up a street that each test fills for itself. The constructor puts the route registry, the
 * spot registry and the spawner on one object and gives the spawner a canvas to hang bubbles on.
 * AddRoute and AddSpot only register what they build; a test then calls the spawner, or a route's
 * own SpawnAI, and runs frames so that loads can arrive. Character text, the avatar manager and
 * cached templates belong to the process, so they are reset both before and after each test.
 */
#pragma once
// A headless game with a small world of pedestrians built in code: the registries, a dialogue canvas,
// routes and spots as each test lays them out, over the shipped characters, controllers and bubble.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/Config.h"
#include "game/gameplay/GameUtility.h"
#include "game/pedestrians/AIPath.h"
#include "game/pedestrians/AISpawner.h"
#include "game/pedestrians/AvatarManager.h"
#include "game/pedestrians/CharacterDialogue.h"
#include "game/pedestrians/IdleAI.h"
#include "game/pedestrians/IdleAIConfig.h"
#include "game/pedestrians/IdleAIManager.h"
#include "game/pedestrians/IdleAISpawnPoint.h"
#include "game/pedestrians/PathPointManager.h"
#include "game/pedestrians/PatrolAI.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace upright::test {

class PedestrianFixture : public GameplayFixture {
protected:
    // The resets come first, so that nothing left by an earlier test reaches the components added
    // after them.
    PedestrianFixture() {
        GameUtility::ResetCharacterTextForTests();
        AvatarManager::ResetSingletonForTests();
        ForgetPedestrianResources();
        engine::GameObject& world = engine::GameObject::Create("Pedestrians");
        paths = &world.AddComponent<PathPointManager>();
        spots = &world.AddComponent<IdleAIManager>();
        spawner = &world.AddComponent<AISpawner>();
        engine::GameObject& canvas = engine::GameObject::Create("CharacterDialogueCanvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>().SetSortingOrder(-10);
        dialogues = &canvas.GetTransform();
        spawner->SetCharactersDialogue(dialogues);
        // Level 0 stands at position 0, level 1 at position 3, level 2 at position 5.
        WriteLevels({{"Room_Table", 0}, {"Room_Table", 3}, {"Room_Table", 5}});
        // Makes position 0 the current one. A test moves the crowd by saving another level and
        // calling the spawner: SaveLevel(1) means position 3.
        Data().SaveLevel(0);
    }
    // Runs before the base fixture is torn down and leaves the process-wide state clear for tests
    // that use other fixtures.
    ~PedestrianFixture() override {
        ForgetPedestrianResources();
        AvatarManager::ResetSingletonForTests();
        GameUtility::ResetCharacterTextForTests();
    }

    // The levelPos list names the positions at which the route is live; an empty list matches
    // none. The route object stays in the scene, and the registry holds a pointer to its
    // component.
    AIPath& AddRoute(std::vector<int> levelPos, std::vector<engine::Vector3> points, int count = 3) {
        engine::GameObject& object =
            engine::GameObject::Create("Route" + std::to_string(paths->m_paths.size()));
        AIPath& path = object.AddComponent<AIPath>();
        path.m_levelPos = std::move(levelPos);
        path.m_paths = std::move(points);
        path.m_maxAICount = count;
        // Walkers' points are scattered by this radius. A test that compares exact points must set
        // it to 0 before spawning.
        path.m_randomRadius = 0.5f;
        paths->m_paths.emplace_back(&path);
        return path;
    }

    // One standing character. A zero dialogOffset gives the default bubble height, which the tests
    // expect at 2.1 above the feet; an offset of {0, 3, 0} gives 3, so it replaces the default
    // instead of adding to it.
    struct Stand {
        std::string prefab;
        engine::Vector3 position;
        bool hideDialogue = false;
        engine::Vector3 dialogOffset{0.0f};
    };
    // Each stand becomes a child object whose transform says where the character goes and whose
    // config says which one it is. The spot is registered last, once its configs are complete.
    IdleAISpawnPoint& AddSpot(std::vector<int> levelPos, const std::vector<Stand>& stands) {
        engine::GameObject& object =
            engine::GameObject::Create("Spot" + std::to_string(spots->m_spawnPoint.size()));
        IdleAISpawnPoint& spot = object.AddComponent<IdleAISpawnPoint>();
        spot.m_levelPos = std::move(levelPos);
        for (const Stand& stand : stands) {
            engine::GameObject& child = engine::GameObject::Create("Stand", &object.GetTransform());
            child.GetTransform().SetPosition(stand.position);
            child.GetTransform().SetEulerAngles({0, 180, 0});
            IdleAIConfig& config = child.AddComponent<IdleAIConfig>();
            config.m_prefab = stand.prefab;
            config.m_animationControl = "Idle_Breath";
            config.m_hideDialogue = stand.hideDialogue;
            config.m_dialogOffset = stand.dialogOffset;
            spot.m_config.emplace_back(&config);
        }
        spots->m_spawnPoint.emplace_back(&spot);
        return spot;
    }

    // Runs game seconds in frames of 1/60 s.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Walkers of a route that exist now.
    static int Walkers(const AIPath& path) {
        int n = 0;
        for (const auto& walker : path.Avatars()) {
            // An entry may be empty, and such an entry is not a walker.
            n += walker ? 1 : 0;
        }
        return n;
    }

    // Writes a character line table of n rows: "en N", "简N", "繁N".
    void WriteLines(int n) {
        std::ofstream table(assets.Path() / "StreamingAssets" / "Table" / "CharacterText.csv");
        // Four heading rows come before the data: names, types and two rows of dashes. Row 1 then
        // reads 1,简1,繁1,en 1,v,t,j.
        table << "id,txt,traditional,english,vietnamese,thai,japanese\n"
                 "int,string,string,string,string,string,string\n-,-,-,-,-,-,-\n-,-,-,-,-,-,-\n";
        for (int i = 1; i <= n; ++i) {
            table << i << ",简" << i << ",繁" << i << ",en " << i << ",v,t,j\n";
        }
        // Closing flushes the rows to disk before the reset makes the next lookup read the table
        // again.
        table.close();
        GameUtility::ResetCharacterTextForTests();
    }

    // Loads of one test must not be served from another's cache.
    static void ForgetPedestrianResources() {
        // The key must be built just as the load path is, folder plus name. Only names in
        // AllAvatar are dropped here.
        for (std::string_view name : Config::AllAvatar) {
            ResourcesManager::Instance()->RemoveFromCache(Config::CHARACTER_PATH + std::string(name));
        }
        ResourcesManager::Instance()->RemoveFromCache(std::string(Config::PROP_PATH) + "CharacterDialogue");
    }

    // These point at components owned by the scene's objects; the constructor sets all four.
    PathPointManager* paths = nullptr;
    IdleAIManager* spots = nullptr;
    AISpawner* spawner = nullptr;
    engine::Transform* dialogues = nullptr;
};

} // namespace upright::test
