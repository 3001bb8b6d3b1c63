// The level content that ships: every room, furniture, bottle and world template loads and builds, and
// the rooms hold the points the level builder and revive rely on, standing on real furniture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/app/EngineServices.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Paths.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "game/data/ResourcesManager.h"
#include "game/data/TableLoader.h"
#include "game/gameplay/BottleControl.h"
#include "game/gameplay/CameraFollow.h"
#include "game/gameplay/Config.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/RandomRoom.h"
#include "game/gameplay/RoomDef.h"
#include "game/props/PrefabInstance.h"
#include "tests/support/ShippedContentFixture.h"

namespace upright {
namespace {

const std::filesystem::path RESOURCES = std::filesystem::path(UPRIGHT_SOURCE_DIR) / "assets" / "Resources";

// Resource paths (without extension) of every JSON file under a folder of Resources.
std::vector<std::string> TemplatesUnder(const std::string& folder) {
    // Directory order is unspecified, so the list is sorted to visit templates in the same order
    // on every run. For example, Prefab/Room/FinishPlatform.json under Resources becomes
    // "Prefab/Room/FinishPlatform", with forward slashes on every platform, which is the form
    // Resources::Load is given.
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(RESOURCES / folder)) {
        if (entry.path().extension() == ".json") {
            out.push_back(
                std::filesystem::relative(entry.path(), RESOURCES).replace_extension().generic_string());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Builds shipped templates in a live scene, one at a time in the loops, and inspects them through
// components and downward rays.
class LevelContentTest : public engine::test::ShippedContentFixture {
protected:
    void SetUp() override {
        ShippedContentFixture::SetUp();
        // Props load their sounds through the resource queue, which the game's boot starts.
        ResourcesManager::Instance()->InitOn(engine::GameObject::Create("ResourcesManager").GetTransform());
    }
    // Runs frames until the resource queue has handed the props their sounds, while their objects stand.
    void Settle() {
        // The first frame lets the new props queue their sounds; without it both counts could
        // still be zero and the loop would end at once. The limit of 600 rounds keeps a load that
        // never finishes from hanging the test, and reaching it is not reported as a failure here.
        Frames(1);
        ResourcesManager& resources = *ResourcesManager::Instance();
        for (int i = 0; i < 600 && (!resources.LoadingTasks().empty() || resources.WaitingCount() > 0); ++i) {
            engine::Resources::WaitForIdle();
            Frames(1);
        }
    }
    // Returns null after recording a failure if the template does not load. ADD_FAILURE does not
    // stop the test, so callers assert on the result before using it.
    engine::GameObject* Build(const std::string& path) {
        const auto prefab = engine::Resources::Load<engine::Template>(path);
        if (!prefab) {
            ADD_FAILURE() << path << " does not load: " << (log.Errors().empty() ? "" : log.Errors().back());
            return nullptr;
        }
        return prefab->Instantiate();
    }

    // What stands under a point: the collider a short ray down from just above it meets first.
    std::optional<engine::RaycastHit> Below(const engine::Vector3& point) {
        // The ray starts 0.3 above the point and is 0.6 long, so it reaches 0.3 below it. For a
        // point at y 0.8 it runs from 1.1 down to 0.5, and a surface at 0.4 counts as nothing
        // there.
        return engine::PhysicsWorld::Ensure().Raycast(point + engine::Vector3(0, 0.3f, 0), {0, -1, 0}, 0.6f,
                                                      engine::PhysicsWorld::DEFAULT_RAYCAST_LAYERS, false);
    }

    static bool IsGround(const engine::RaycastHit& hit) {
        // The layer alone decides: a piece of furniture put on "Ground" would count as floor.
        return hit.collider->GetGameObject().Layer() == engine::Layers::NameToLayer("Ground");
    }
};

TEST_F(LevelContentTest, EveryTemplateLoadsAndBuildsWithoutErrors) {
    std::vector<std::string> paths;
    for (const char* folder :
         {"Prefab/Room", "Prefab/Furniture", "Prefab/Bottle", "Prefab/Pickup", "Prefab/Environent"}) {
        const auto found = TemplatesUnder(folder);
        paths.insert(paths.end(), found.begin(), found.end());
    }
    // Guards against passing on nothing: if the folders held few or no templates, the loop below
    // would have little to fail on.
    ASSERT_GE(paths.size(), 70u);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        engine::GameObject* root = Build(path);
        ASSERT_NE(root, nullptr);
        // The sounds must arrive before the object is destroyed, so that a missing one is logged
        // while its prop still exists.
        Settle();
        engine::Destroy(root);
        Frames(1);
    }
    ASSERT_NE(engine::Resources::Load<engine::Template>("Scene/World"), nullptr);
    // Checked once for the whole run; the message shows only the first error, so later ones appear
    // after that is mended.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(LevelContentTest, RoomsHoldTheirPointsOnFurnitureAboveAGroundFloor) {
    const auto rooms = TemplatesUnder("Prefab/Room");
    int playable = 0;
    for (const std::string& path : rooms) {
        // This template shares the folder with the rooms but is the platform placed at a level's
        // end, so the checks on room points do not apply to it.
        if (path == "Prefab/Room/FinishPlatform") {
            continue;
        }
        SCOPED_TRACE(path);
        engine::GameObject* root = Build(path);
        ASSERT_NE(root, nullptr);
        auto* room = root->GetComponent<RoomDef>();
        ASSERT_NE(room, nullptr) << "a room's root carries RoomDef";
        // Placement reads local positions: the chain points are plain children of the root.
        for (engine::Transform* point : {room->StartPoint(), room->EndPoint()}) {
            ASSERT_NE(point, nullptr);
            EXPECT_EQ(point->Parent(), &root->GetTransform());
            // With identity rotation and unit scale a point's local position can be used as a
            // plain offset between rooms.
            EXPECT_EQ(point->LocalRotation(), engine::Quaternion(1, 0, 0, 0));
            EXPECT_EQ(point->LocalScale(), engine::Vector3(1, 1, 1));
        }
        const float x0 = room->StartPoint()->Position().x;
        const float x1 = room->EndPoint()->Position().x;
        EXPECT_GT(x1 - x0, 2.0f) << "the end lies ahead of the start";
        ASSERT_NE(room->SpawnPoint(), nullptr) << "revive compares against every room's spawn point";
        Frames(1);

        std::vector<engine::Transform*> standing{room->SpawnPoint()};
        // `last` moves along with the save points, starting at the room's start. With a start at
        // 0, saves at 3 and 6 and an end at 10, it finishes at 6, and the finish must then lie
        // strictly between 6 and 10. Without save points it stays at the start.
        float last = x0;
        for (const auto& save : room->SavePoints()) {
            ASSERT_NE(save.Get(), nullptr);
            EXPECT_GT(save->Position().x, last) << "save points run in increasing x";
            last = save->Position().x;
            standing.push_back(save.Get());
        }
        EXPECT_LT(last, x1);
        for (engine::Transform* point : standing) {
            // Three failures are told apart: no hit within reach, a hit on the floor, and a hit on
            // furniture at the wrong height. The ray reaches 0.3 below the point but only 0.02 is
            // tolerated, so a top 0.1 too low is found and then rejected.
            const auto hit = Below(point->Position());
            ASSERT_TRUE(hit.has_value()) << point->Name() << " floats in the air";
            EXPECT_FALSE(IsGround(*hit)) << point->Name() << " stands on the floor, which loses";
            EXPECT_NEAR(hit->point.y, point->Position().y, 0.02f) << point->Name() << " is not on the top";
        }
        if (room->CanBeLastRoom()) {
            ASSERT_NE(room->FinishPos(), nullptr) << "a room that may end a level says where the finish goes";
        }
        // Checked whenever a finish point exists, even in a room that may not end a level.
        if (room->FinishPos()) {
            EXPECT_GT(room->FinishPos()->Position().x, last);
            EXPECT_LT(room->FinishPos()->Position().x, x1);
            const auto hit = Below(room->FinishPos()->Position());
            ASSERT_TRUE(hit.has_value());
            EXPECT_TRUE(IsGround(*hit)) << "the finish platform stands on the floor, clear of furniture";
        }
        // The floor spans the room from start to end, on "Ground", its top at the points' level.
        for (float x : {x0 + 0.05f, (x0 + x1) / 2, x1 - 0.05f}) {
            // Probes 0.05 inside each end and in the middle: for a room from 0 to 8, at 0.05, 4
            // and 7.95. They run at z -1.5, where the floor must be the first thing hit, so no
            // furniture may stand in that strip.
            const auto hit = Below({x, 0, -1.5f});
            ASSERT_TRUE(hit.has_value()) << "no floor at x " << x;
            EXPECT_TRUE(IsGround(*hit));
            EXPECT_NEAR(hit->point.y, 0.0f, 0.01f);
        }
        // Counts only the rooms that may end a level, so the limit of 30 below is about those, not
        // about the number of rooms.
        playable += room->CanBeLastRoom() ? 1 : 0;
        Settle();
        engine::Destroy(root);
        Frames(1);
    }
    EXPECT_GE(playable, 30);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(LevelContentTest, RoomsShareTheirFurnitureTemplates) {
    // Maps each furniture template to the rooms that use it. The set holds each room once, so four
    // chairs of one kind in a single room still count as one user.
    std::map<std::string, std::set<std::string>> users;
    for (const std::string& path : TemplatesUnder("Prefab/Room")) {
        engine::GameObject* root = Build(path);
        ASSERT_NE(root, nullptr) << path;
        for (PrefabInstance* piece : root->GetComponentsInChildren<PrefabInstance>(true)) {
            // No frame has run since Build, so a piece must have made its instance while the room
            // was being instantiated.
            ASSERT_NE(piece->Instance(), nullptr) << path << ": " << piece->Name() << " built nothing";
            users[piece->Prefab()->FileName()].insert(path);
        }
        engine::Destroy(root);
        Frames(1);
    }
    int shared = 0;
    for (const auto& [prefab, rooms] : users) {
        // A template in two rooms adds nothing here; from three rooms on it counts as shared.
        shared += rooms.size() >= 3 ? 1 : 0;
    }
    EXPECT_GE(shared, 10) << "furniture is reused across rooms, not built once per room";
}

TEST_F(LevelContentTest, BottleCarriesTheKickFiguresAndItsOwnGravity) {
    engine::GameObject* root = Build("Prefab/Bottle/Bottle1");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Tag(), "Player");
    auto* bottle = root->GetComponent<BottleControl>();
    ASSERT_NE(bottle, nullptr);
    // Compared exactly, without tolerance, so retuning the kick in the bottle template means
    // changing these figures as well.
    EXPECT_EQ(bottle->KickPower(), engine::Vector3(2.615f, 11.138f, 0.0f));
    // The limit stands both in the template and in Config; this keeps the two equal.
    EXPECT_EQ(bottle->FlipLimit(), Config::NORMAL_FLIP_LIMIT);
    ASSERT_NE(bottle->Body(), nullptr);
    EXPECT_FALSE(bottle->Body()->UseGravity())
        << "the bottle applies its own gravity; the world's must not add";
    auto* box = root->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_GT(box->Size().y, box->Size().x) << "a standing bottle is taller than wide";
    EXPECT_NE(root->GetComponent<engine::AudioSource>(), nullptr);
}

TEST_F(LevelContentTest, WorldHasTheCameraAndGroundUnderEveryLevelPosition) {
    const auto world = engine::Resources::Load<engine::Template>("Scene/World");
    ASSERT_NE(world, nullptr);
    // The scene has several roots, so all of them are built, where Build makes and returns a
    // single one.
    world->InstantiateAll();
    for (const char* name : {"Sun", "Ground", "StaticWater", "MeshWaterPerformance", "BgAudio"}) {
        EXPECT_NE(engine::GameObject::Find(name), nullptr) << name;
    }
    engine::GameObject* camera = engine::GameObject::Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Tag(), "MainCamera");
    auto* follow = camera->GetComponent<CameraFollow>();
    ASSERT_NE(follow, nullptr);
    EXPECT_LT(follow->Offset().x, 0.0f) << "the camera runs ahead of the bottle, so the next piece shows";
    Frames(1);
    for (const auto& [key, pos] : Config::LevelPosConfig()) {
        SCOPED_TRACE(key);
        const float z = pos.m_StartPos.z;
        // From a start at x 0 this probes 0, 17, 34 and so on up to 170, eleven points. The rays
        // are cast around y 0, so the ground's top has to be within 0.3 of that height.
        for (float x = pos.m_StartPos.x; x <= pos.m_StartPos.x + 170.0f; x += 17.0f) {
            const auto hit = Below({x, 0, z});
            ASSERT_TRUE(hit.has_value()) << "no ground at x " << x;
            EXPECT_TRUE(IsGround(*hit));
        }
    }
}

TEST_F(LevelContentTest, TablesRampUpAndNameOnlyShippedRooms) {
    const auto levels = TableLoader<int, Level>::GetTable();
    ASSERT_EQ(levels.size(), 200u);
    int longLevels = 0;
    double early = 0;
    double late = 0;
    for (const auto& [level, row] : levels) {
        SCOPED_TRACE(level);
        // Two tables are joined here: a level's row holds the key of its room list, and a key
        // without a list stops the test.
        const auto rooms = TableLoader<int, RandomRoom>::GetItem(row->room);
        ASSERT_NE(rooms, nullptr);
        const bool boss = level % Config::BOSS_APPERENCE_INTERVAL == Config::BOSS_APPERENCE_LEVEL;
        // Outside boss levels the position changes every 20 levels by integer division: level 57
        // gives 2 and level 60 gives 3.
        EXPECT_EQ(rooms->levelPos, boss ? Config::BOSS_POS : level / 20);
        for (const std::string& name : rooms->roomList) {
            // Only looks for the file; whether the room also loads and builds is left to the tests
            // above.
            EXPECT_TRUE(std::filesystem::exists(RESOURCES / "Prefab/Room" / (name + ".json"))) << name;
        }
        longLevels += rooms->roomLength >= Config::PROMPT_FREE_AWARD_LENGTH ? 1 : 0;
        // Levels from 50 to 149 fall in neither sum, so the comparison is between the two ends of
        // the table.
        if (level < 50) {
            early += static_cast<double>(rooms->roomList.size());
        } else if (level >= 150) {
            late += static_cast<double>(rooms->roomList.size());
        }
    }
    EXPECT_GT(longLevels, 0) << "some levels are long enough for the free revive video";
    // Each band holds 50 levels when the keys run from 0 to 199, so these are averages. The late
    // one must be more than one room higher: 250 early rooms average 5, so the late levels need
    // more than 300.
    EXPECT_GT(late / 50, early / 50 + 1) << "later levels have more rooms";
}

// World-space box of a renderer's mesh (the corners of its local box, placed).
std::pair<engine::Vector3, engine::Vector3> WorldBox(const engine::MeshRenderer& renderer) {
    // Dereferences the mesh at once, so the renderer must have one.
    const auto& mesh = *renderer.GetMesh();
    const engine::Vector3 lo = mesh.BoundsMin();
    const engine::Vector3 hi = mesh.BoundsMax();
    // The bounds start inside out, so the first corner replaces both.
    engine::Vector3 min(1e9f);
    engine::Vector3 max(-1e9f);
    // The three bits of `corner` choose low or high for x, y and z: 5 is binary 101 and gives high
    // x, low y, high z. All eight are needed because under a rotation any of them can become an
    // extreme.
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vector3 local(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                                    corner & 4 ? hi.z : lo.z);
        const engine::Vector3 world = renderer.GetTransform().TransformPoint(local);
        min = glm::min(min, world);
        max = glm::max(max, world);
    }
    return {min, max};
}

TEST_F(LevelContentTest, RoomShellsAreSceneryOffTheBottlesPath) {
    // The bottle flies in the plane z = 0, 0.14 either side; furniture reaches z 0.45 behind it.
    constexpr float PATH_BACK = 0.5f;
    std::set<float> heights;
    for (const std::string& path : TemplatesUnder("Prefab/Room")) {
        if (path == "Prefab/Room/FinishPlatform") {
            continue;
        }
        SCOPED_TRACE(path);
        engine::GameObject* root = Build(path);
        ASSERT_NE(root, nullptr);
        engine::GameObject* shell = root->FindChild("Shell");
        ASSERT_NE(shell, nullptr);
        EXPECT_TRUE(shell->GetComponentsInChildren<engine::Collider>(true).empty())
            << "the shell has no collider the bottle could meet";
        for (engine::MeshRenderer* part : shell->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            ASSERT_NE(part->GetMesh(), nullptr) << part->Name();
            const auto [min, max] = WorldBox(*part);
            // A part passes if it lies wholly behind the path or is flat on the floor. A wall
            // starting at z 2 passes by the first condition and a slab whose top is at 0 by the
            // second; a part from z 0.4 that rises to y 1 fails both.
            EXPECT_TRUE(min.z >= PATH_BACK || max.y <= 0.03f)
                << part->Name() << " stands in the bottle's way (z from " << min.z << ", up to y " << max.y
                << ")";
        }
        engine::GameObject* wall = shell->FindChild("Wall0");
        // A shell without a "Wall0" skips the height checks and adds no height to the set.
        if (wall != nullptr) {
            const float top = WorldBox(*wall->GetComponent<engine::MeshRenderer>()).second.y;
            EXPECT_GE(top, 4.0f);
            EXPECT_LE(top, 7.0f);
            heights.insert(top);
            if (engine::GameObject* pickup = root->FindChild("Furniture")->FindChild("TripleJump")) {
                // Leaves 0.4 above the pickup's position: under a wall 4.0 high it must hang below
                // 3.6.
                EXPECT_LT(pickup->GetTransform().Position().y + 0.4f, top)
                    << "the pickup hangs inside the room";
            }
        }
        // Lamp shades and bulbs light the room without throwing a shadow of their own.
        if (engine::GameObject* lamp = root->FindChild("CeilingLamp")) {
            for (engine::MeshRenderer* part : lamp->GetComponentsInChildren<engine::MeshRenderer>(true)) {
                EXPECT_FALSE(part->CastShadows()) << part->Name();
            }
        }
        engine::Destroy(root);
        Frames(1);
    }
    // Heights are kept as exact floats, so only identical values fall together.
    EXPECT_GE(heights.size(), 6u) << "walls of many heights, not one shell";
}

TEST_F(LevelContentTest, ThePickupThrowsNoShadowAndTheFinishStandsOnItsLaidOutBase) {
    engine::GameObject* pickup = Build("Prefab/Pickup/TripleJump");
    ASSERT_NE(pickup, nullptr);
    for (engine::MeshRenderer* part : pickup->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        EXPECT_FALSE(part->CastShadows()) << part->Name();
    }
    engine::GameObject* finish = Build("Prefab/Room/FinishPlatform");
    ASSERT_NE(finish, nullptr);
    // The one solid is the base the level tool plans with: 1.1 wide, 0.35 high; the rest is the trigger.
    std::vector<engine::BoxCollider*> solids;
    for (engine::BoxCollider* box : finish->GetComponentsInChildren<engine::BoxCollider>(true)) {
        if (!box->IsTrigger()) {
            solids.push_back(box);
        }
    }
    // Has to stop the test on a wrong count, since the lines below index the first solid.
    ASSERT_EQ(solids.size(), 1u);
    EXPECT_NEAR(solids[0]->Size().x, 1.1f, 1e-4f);
    EXPECT_NEAR(solids[0]->Size().y, 0.35f, 1e-4f);
}

} // namespace
} // namespace upright
