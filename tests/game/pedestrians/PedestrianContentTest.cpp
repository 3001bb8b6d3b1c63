// The pedestrians that ship: every character builds with a rig whose bones it has, touches no physics and
// keeps its feet with its walk's speed; the world's routes and spots cover every level position and stay
// out of every room.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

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
#include "engine/render/NullRenderDevice.h"
#include "game/gameplay/Config.h"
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

} // namespace
} // namespace upright
