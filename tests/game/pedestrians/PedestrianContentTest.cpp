// The pedestrians that ship: every character builds with a rig whose bones it has, touches no physics and
// keeps its feet with its walk's speed; the world's routes and spots cover every level position and stay
// out of every room, and no walker passes through a tree of the rooms or the town.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/app/EngineServices.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Paths.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "game/gameplay/Config.h"
#include "game/gameplay/RoomDef.h"
#include "game/pedestrians/AIPath.h"
#include "game/pedestrians/IdleAIManager.h"
#include "game/pedestrians/IdleAISpawnPoint.h"
#include "game/pedestrians/PathPointManager.h"
#include "tests/support/ShippedContentFixture.h"

namespace upright {
namespace {

using PedestrianContentTest = engine::test::ShippedContentFixture;

// The largest swing of a bone's rotation about x in a clip, in degrees.
float Swing(const engine::AnimationClip& clip, const std::string& bone) {
    float most = 0;
    for (const auto& curve : clip.Curves()) {
        if (curve.path == bone) {
            for (const auto& key : curve.keys) {
                const float x = key.value.x > 180 ? key.value.x - 360 : key.value.x;
                most = std::max(most, std::abs(x));
            }
        }
    }
    return most;
}

TEST_F(PedestrianContentTest, CharactersBuildWithTheirRigAndTouchNoPhysics) {
    for (std::string_view name : Config::AllAvatar) {
        const std::string path = Config::CHARACTER_PATH + std::string(name);
        SCOPED_TRACE(path);
        const auto character = engine::Resources::Load<engine::Template>(path);
        ASSERT_NE(character, nullptr);
        engine::GameObject* root = character->Instantiate();
        EXPECT_EQ(root->Layer(), engine::Layers::CHARACTER);
        EXPECT_TRUE(root->GetComponentsInChildren<engine::Collider>(true).empty())
            << "never in the bottle's way";
        auto* animator = root->GetComponentInChildren<engine::Animator>(true);
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(animator->Avatar(), nullptr);
        for (const auto& [bone, at] : animator->Avatar()->Bones()) {
            EXPECT_NE(animator->GetTransform().Find(at), nullptr) << bone << " at " << at;
        }
        engine::Destroy(root);
    }
    Frames(1);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(PedestrianContentTest, WalkCyclesCarryTheFeetAtTheWalkingSpeed) {
    // The shortest and the longest legs of the builds; a stride is the arc a foot sweeps, two a cycle.
    const auto legOf = [](const std::string& name) {
        const auto character = engine::Resources::Load<engine::Template>(Config::CHARACTER_PATH + name);
        engine::GameObject* root = character->Instantiate();
        const float hip = root->GetTransform().Find("Model/Pelvis")->LocalPosition().y;
        engine::Destroy(root);
        return hip;
    };
    float shortest = 10, longest = 0;
    for (std::string_view name : Config::AllAvatar) {
        const float leg = legOf(std::string(name));
        shortest = std::min(shortest, leg);
        longest = std::max(longest, leg);
    }
    for (std::string_view name : Config::WalkAniCtl) {
        SCOPED_TRACE(name);
        const auto controller = engine::Resources::Load<engine::AnimatorController>(
            Config::CHARACTER_ANI_CTRL_PATH + std::string(name));
        ASSERT_NE(controller, nullptr);
        const auto* state = controller->FindState(controller->Entry());
        ASSERT_TRUE(state != nullptr && state->clip);
        EXPECT_TRUE(state->clip->Loops());
        const float swing = Swing(*state->clip, "LegL") * engine::DEG_TO_RAD;
        const float speed = Config::AniSpeedMap().at(name);
        for (const float leg : {shortest, longest}) {
            const float feet = 4 * leg * std::sin(swing) / (state->clip->Length() * state->speed);
            EXPECT_NEAR(feet / speed, 1.0f, 0.12f) << "leg " << leg << ": feet at " << feet << " m/s";
        }
    }
}

TEST_F(PedestrianContentTest, EveryLevelPositionHasPeopleAndNoneStandInARoom) {
    const auto world = engine::Resources::Load<engine::Template>("Scene/World");
    ASSERT_NE(world, nullptr);
    world->InstantiateAll();
    ASSERT_NE(PathPointManager::Instance(), nullptr);
    ASSERT_NE(IdleAIManager::Instance(), nullptr);
    // A room's volume around its chain: its floor 2.3 m towards the camera, its back wall 2.5 m behind, the
    // longest level's length along x.
    const auto inARoom = [](const engine::Vector3& p) {
        for (const auto& [key, pos] : Config::LevelPosConfig()) {
            const engine::Vector3& s = pos.m_StartPos;
            if (p.x >= s.x - 0.3f && p.x <= s.x + 175 && p.z >= s.z - 2.6f && p.z <= s.z + 2.8f) {
                return true;
            }
        }
        return false;
    };
    std::set<int> walked, stood;
    for (const auto& path : PathPointManager::Instance()->Paths()) {
        ASSERT_TRUE(path);
        SCOPED_TRACE(path->GetGameObject().Name());
        EXPECT_GE(path->Points().size(), 2u);
        walked.insert(path->LevelPositions().begin(), path->LevelPositions().end());
        for (const auto& point : path->Points()) {
            EXPECT_FALSE(inARoom(point)) << point.x << ", " << point.z;
            const float r = path->RandomRadius();
            EXPECT_FALSE(inARoom(point + engine::Vector3(r, 0, r)));
        }
        for (const std::string& gait : path->ValidAnimations()) {
            EXPECT_TRUE(Config::AniSpeedMap().count(gait)) << gait;
        }
    }
    for (const auto& spot : IdleAIManager::Instance()->IdleAISpawnPoints()) {
        ASSERT_TRUE(spot);
        stood.insert(spot->LevelPositions().begin(), spot->LevelPositions().end());
        for (const auto& config : spot->IdleAIConfigs()) {
            ASSERT_TRUE(config);
            EXPECT_FALSE(inARoom(config->Placement().Position()));
            EXPECT_TRUE(
                engine::Resources::Exists<engine::Template>(Config::CHARACTER_PATH + config->m_prefab));
            EXPECT_TRUE(engine::Resources::Exists<engine::AnimatorController>(
                Config::CHARACTER_ANI_CTRL_PATH + config->m_animationControl));
        }
    }
    for (const auto& [key, pos] : Config::LevelPosConfig()) {
        EXPECT_TRUE(walked.count(key)) << "no route at position " << key;
        EXPECT_TRUE(stood.count(key)) << "no spot at position " << key;
    }
}

// A tree's trunk or crown: where it stands on the ground and how far it reaches across it at the heights
// a walker's body (up to its shoulders, arms out) and its head take up.
struct TreePart {
    engine::Vector2 ground;
    float reach = 0;
};

TreePart PartOf(const engine::MeshRenderer& renderer) {
    constexpr float SHOULDERS = 1.5f, HEAD = 1.95f;     // the tallest figure, hair included
    constexpr float BODY_HALF = 0.4f, HEAD_HALF = 0.2f; // across the lane
    const engine::Mesh& mesh = *renderer.GetMesh();
    const engine::Matrix4 model = renderer.GetTransform().LocalToWorldMatrix();
    const engine::Vector3 low(model * engine::Vector4(mesh.BoundsMin(), 1));
    const engine::Vector3 high(model * engine::Vector4(mesh.BoundsMax(), 1));
    const engine::Vector3 centre = (low + high) * 0.5f;
    const float radius = std::abs(high.x - low.x) * 0.5f;
    // A trunk stands on the ground; a crown is a ball whose cut at a height reaches sqrt(r^2 - dy^2).
    const bool crown = renderer.GetGameObject().Name().starts_with("Crown");
    const auto cut = [&](float from, float to) {
        if (!crown) {
            return std::min(low.y, high.y) < to ? radius : 0.0f;
        }
        const float dy = std::max({0.0f, from - centre.y, centre.y - to});
        return dy < radius ? std::sqrt(radius * radius - dy * dy) : 0.0f;
    };
    const float body = cut(0, SHOULDERS), head = cut(SHOULDERS, HEAD);
    return {{centre.x, centre.z},
            std::max(body > 0 ? body + BODY_HALF : 0.0f, head > 0 ? head + HEAD_HALF : 0.0f)};
}

std::vector<TreePart> TreePartsUnder(const engine::GameObject& root) {
    std::vector<TreePart> parts;
    for (const engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const std::string& name = renderer->GetGameObject().Name();
        if ((name.starts_with("Trunk") || name.starts_with("Crown")) && renderer->GetMesh()) {
            if (const TreePart part = PartOf(*renderer); part.reach > 0) {
                parts.push_back(part);
            }
        }
    }
    return parts;
}

TEST_F(PedestrianContentTest, NoWalkerPassesThroughATreeOfTheRoomsOrTheTown) {
    // A room may stand anywhere along its chain: its trees' depths behind the chain's start are what count.
    struct RoomTree {
        std::string room;
        float depth;
        float reach;
    };
    std::vector<RoomTree> roomTrees;
    for (const auto& entry :
         std::filesystem::directory_iterator(engine::Paths::AssetsRoot() / "Resources" / "Prefab" / "Room")) {
        const std::string name = entry.path().stem().string();
        const auto room = engine::Resources::Load<engine::Template>("Prefab/Room/" + name);
        engine::GameObject* built = room ? room->Instantiate() : nullptr;
        const RoomDef* def = built != nullptr ? built->GetComponent<RoomDef>() : nullptr;
        if (def == nullptr || def->StartPoint() == nullptr) {
            continue; // a part of a room, not a room
        }
        for (const TreePart& part : TreePartsUnder(*built)) {
            roomTrees.push_back({name, part.ground.y - def->StartPoint()->Position().z, part.reach});
        }
        engine::DestroyImmediate(built);
    }
    ASSERT_FALSE(roomTrees.empty()) << "the parks and streets plant trees";

    const auto world = engine::Resources::Load<engine::Template>("Scene/World");
    ASSERT_NE(world, nullptr);
    world->InstantiateAll();
    const engine::GameObject* town = engine::GameObject::Find("Town");
    ASSERT_NE(town, nullptr);
    const std::vector<TreePart> townTrees = TreePartsUnder(*town);
    ASSERT_FALSE(townTrees.empty());
    for (const auto& path : PathPointManager::Instance()->Paths()) {
        const std::vector<engine::Vector3>& points = path->Points();
        if (points.empty() || points.front().y > 0.5f) {
            continue; // a roof's route: no tree up there
        }
        SCOPED_TRACE(path->GetGameObject().Name());
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const engine::Vector2 a(points[i].x, points[i].z), b(points[i + 1].x, points[i + 1].z);
            // Walkers set off up to the spread from the first point, across the lane too.
            const float spread = i == 0 ? path->RandomRadius() : 0.0f;
            for (const int key : path->LevelPositions()) {
                const float start = Config::LevelPosConfig().at(key).m_StartPos.z;
                const float near = std::min(a.y, b.y) - start, far = std::max(a.y, b.y) + spread - start;
                for (const RoomTree& tree : roomTrees) {
                    EXPECT_TRUE(far < tree.depth - tree.reach || near > tree.depth + tree.reach)
                        << "the lane at " << near << " to " << far << " behind position " << key
                        << "'s chain meets a tree of " << tree.room << " at " << tree.depth << " reaching "
                        << tree.reach;
                }
            }
            for (const TreePart& tree : townTrees) {
                const engine::Vector2 ab = b - a;
                const float t =
                    std::clamp(glm::dot(tree.ground - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
                EXPECT_GT(glm::distance(a + ab * t, tree.ground), tree.reach + spread)
                    << "a town tree at " << tree.ground.x << ", " << tree.ground.y;
            }
        }
    }
}

} // namespace
} // namespace upright
