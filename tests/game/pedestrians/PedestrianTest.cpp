// Pedestrians: who is spawned where and when, showing and hiding as the record level moves, walking routes
// end to end, standing characters with and without bubbles, the bubbles' lines, and loads that fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/CoreUtils.h"
#include "game/gameplay/Config.h"
#include "tests/game/gameplay/HeldLoader.h"
#include "tests/game/pedestrians/PedestrianFixture.h"

namespace upright::test {
namespace {

// Adds a way to stop character templates from arriving, for tests that look at the time between
// request and load. HoldCharacters fills m_Characters and ReleaseAll walks it, so the first must
// be called before the second has anything to release.
class PedestrianTest : public PedestrianFixture {
protected:
    // Holds every character template's load until ReleaseAll.
    HeldLoader& HoldCharacters() {
        for (std::string_view name : Config::AllAvatar) {
            m_Characters.insert(Config::CHARACTER_PATH + std::string(name));
        }
        auto loader = std::make_unique<HeldLoader>(m_Characters);
        // The reference is taken before the pointer is moved into the resources manager, which
        // owns the loader from then on. It is valid only while the manager keeps that loader.
        HeldLoader& held = *loader;
        ResourcesManager::Instance()->SetLoader(std::move(loader));
        return held;
    }
    // Lets every held load finish, also those that join the loading set as earlier ones finish: the queue
    // is the process's and must be free for the next test.
    void ReleaseAll(HeldLoader& held) {
        // 120 frames are 2 s of game time, so spawn timers and walkers also advance during a
        // release.
        for (int frame = 0; frame < 120; ++frame) {
            for (const std::string& path : m_Characters) {
                held.Release(path);
            }
            Frames(1);
        }
    }

private:
    std::set<std::string> m_Characters;
};

// A straight street 12 long with its middle point at x 6. With three points the second one is the
// same in both directions, which the turning test relies on.
const std::vector<engine::Vector3> STREET = {{0, 0, 20}, {6, 0, 20}, {12, 0, 20}};

// Each case calls SpawnAI on its own route, so routes left by earlier cases do not affect its
// count.
TEST_F(PedestrianTest, RoutesSpawnOnlyForTheRecordLevelsPosition) {
    struct Case {
        std::vector<int> routePositions;
        int recordLevel;
        int walkers;
    };
    // Record levels 0, 1 and 2 stand at positions 0, 3 and 5. So {3, 5} with level 2 matches
    // through the 5 and {0, 3} with level 1 through the 3, while an empty list matches nothing.
    const std::vector<Case> cases = {
        {{0}, 0, 3}, {{3}, 0, 0}, {{3, 5}, 2, 3}, {{}, 0, 0}, {{0, 3}, 1, 3},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        Data().SaveLevel(cases[i].recordLevel);
        AIPath& route = AddRoute(cases[i].routePositions, STREET);
        route.SpawnAI();
        // Three walkers are requested at 0, 1.6 and 3.2 s, so 4 s cover the last one and its load.
        Seconds(4);
        EXPECT_EQ(Walkers(route), cases[i].walkers);
        EXPECT_EQ(route.Spawned(), cases[i].walkers > 0);
    }
}

TEST_F(PedestrianTest, WalkersOfARouteAreRequestedGenerateDurationApartAtLowPriority) {
    // The holding loader must be in place before the spawner runs, or the first request would go
    // to the ordinary loader.
    HeldLoader& held = HoldCharacters();
    AIPath& route = AddRoute({0}, STREET);
    spawner->CheckSpwnAI();

    // The requests for character templates, waiting or loading, by their priority.
    const auto requested = [] {
        std::vector<TaskPriority> priorities;
        for (const auto& task : ResourcesManager::Instance()->LoadingTasks()) {
            // Keeps only paths that begin with the character folder, so other loads in the queue
            // are not counted.
            if (task->path.rfind(Config::CHARACTER_PATH, 0) == 0) {
                priorities.push_back(task->priority);
            }
        }
        return priorities;
    };
    // Requests are folded into one task per path, so count distinct request moments instead: at 0, 1.6, 3.2.
    struct Step {
        float at;
        std::size_t atLeast;
    };
    std::size_t seen = 0;
    float clock = 0;
    // The samples lie on both sides of each request: 1.5 and 1.7 around 1.6, then 3.1 and 3.3
    // around 3.2. The last one, at 6 s, shows that no fourth request follows.
    for (const Step step :
         {Step{0.1f, 1}, Step{1.5f, 1}, Step{1.7f, 2}, Step{3.1f, 2}, Step{3.3f, 3}, Step{6, 3}}) {
        // Runs only the time since the previous sample, e.g. 1.4 s or 84 frames from 0.1 to 1.5.
        Seconds(step.at - clock);
        clock = step.at;
        const auto priorities = requested();
        for (TaskPriority priority : priorities) {
            EXPECT_EQ(priority, TaskPriority::Low);
        }
        seen = std::max(seen, priorities.size());
        // This is a ceiling and not an exact count, because walkers that draw the same character
        // share one task: at 3.3 s three requests may show as one or two.
        EXPECT_LE(priorities.size(), step.atLeast) << "at " << step.at << " s";
    }
    // Without this the priority check could pass on an empty queue.
    EXPECT_GE(seen, 1u);
    EXPECT_EQ(Walkers(route), 0) << "nothing is built while the templates are held";
    ReleaseAll(held);
}

// The same timing as seen in finished walkers, with loads free to complete.
TEST_F(PedestrianTest, WalkersAppearGenerateDurationApart) {
    AIPath& route = AddRoute({0}, STREET);
    spawner->CheckSpwnAI();
    struct Step {
        float until;
        int walkers;
    };
    float clock = 0;
    // Requests go out at 0, 1.6 and 3.2 s, and the samples at 0.3, 1.9 and 3.5 leave each load
    // about 0.3 s. Those at 1.5 and 3.1 show that nobody comes early, and the one at 8 that the
    // route stops at its three.
    for (const Step step :
         {Step{0.3f, 1}, Step{1.5f, 1}, Step{1.9f, 2}, Step{3.1f, 2}, Step{3.5f, 3}, Step{8, 3}}) {
        Seconds(step.until - clock);
        clock = step.until;
        EXPECT_EQ(Walkers(route), step.walkers) << "at " << step.until << " s";
    }
    // The manager knows these three walkers and no other character.
    EXPECT_EQ(AvatarManager::Instance()->Avatars().size(), 3u);
}

// Follows one crowd through a change of position and back. Hiding must keep the characters and
// their places, so that coming back needs no new load and no jump.
TEST_F(PedestrianTest, AWinToAnotherPositionHidesTheOldCrowdAndMovingBackShowsItWhereItWas) {
    AIPath& home = AddRoute({0}, STREET);
    AIPath& away = AddRoute({3}, {{40, 0, 20}, {50, 0, 20}});
    IdleAISpawnPoint& shop = AddSpot({0}, {{"Characcter1", {3, 0, 22}}});
    spawner->CheckSpwnAI();
    Seconds(5);
    ASSERT_EQ(Walkers(home), 3);
    ASSERT_EQ(shop.Avatars().size(), 1u);
    EXPECT_EQ(Walkers(away), 0);

    // The test does not call the spawner here: winning must move the crowd by itself. The checks
    // on the old crowd come before any frame runs, so hiding has to be immediate.
    Game().StartLevel();
    Game().Win(); // level 0 won: the record level is 1, at position 3
    ASSERT_EQ(Data().CurRecordLevelPos(), 3);
    std::vector<engine::Vector3> where;
    for (const auto& walker : home.Avatars()) {
        EXPECT_TRUE(walker->IsPaused());
        EXPECT_FALSE(walker->GetGameObject().ActiveSelf());
        ASSERT_NE(walker->Dialogue(), nullptr);
        EXPECT_FALSE(walker->Dialogue()->GetGameObject().ActiveSelf()) << "its bubble hides with it";
        where.push_back(walker->AvatarPosition());
    }
    EXPECT_FALSE(shop.Avatars()[0]->GetGameObject().ActiveSelf());
    // Gives the away route time for all its walkers, and the hidden ones time in which they would
    // have moved had they still been ticked.
    Seconds(5);
    EXPECT_EQ(Walkers(away), 3);
    for (std::size_t i = 0; i < where.size(); ++i) {
        // The comparison is exact: even a step of one frame would fail it.
        EXPECT_EQ(home.Avatars()[i]->AvatarPosition(), where[i]) << "a hidden walker does not walk";
    }

    Data().SaveLevel(0);
    // Saving the level only changes the record; this call applies it to the crowd. Again no frame
    // runs before the checks, so walkers must be back at once and at the very same points.
    spawner->CheckSpwnAI();
    for (std::size_t i = 0; i < where.size(); ++i) {
        const PatrolAI& walker = *home.Avatars()[i];
        EXPECT_FALSE(walker.IsPaused());
        EXPECT_TRUE(walker.GetGameObject().ActiveSelf());
        EXPECT_TRUE(walker.Dialogue()->GetGameObject().ActiveSelf());
        EXPECT_EQ(walker.AvatarPosition(), where[i]);
    }
    for (const auto& walker : away.Avatars()) {
        EXPECT_FALSE(walker->GetGameObject().ActiveSelf());
    }
    EXPECT_EQ(Walkers(home), 3) << "characters are never destroyed by the moves";
}

// Covers a change of position while a load is under way. The character is still built when its
// template arrives, but hidden and paused.
TEST_F(PedestrianTest, AWalkerThatArrivesAfterThePositionChangedStaysHidden) {
    HeldLoader& held = HoldCharacters();
    AIPath& route = AddRoute({0}, STREET, 1);
    spawner->CheckSpwnAI();
    // Long enough for the request to go out, while the held loader keeps it from finishing.
    Seconds(0.2f);
    Data().SaveLevel(1);
    spawner->CheckSpwnAI();
    ReleaseAll(held);
    ASSERT_EQ(Walkers(route), 1);
    EXPECT_FALSE(route.Avatars()[0]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(route.Avatars()[0]->IsPaused());
}

TEST_F(PedestrianTest, AWalkerTurnsBackAtBothEndsWithANewGaitEachTime) {
    AIPath& route = AddRoute({0}, STREET, 1);
    // With no scatter the walker's path equals STREET exactly, so reversals can be found by
    // comparing paths. It must be set before the spawner runs.
    route.m_randomRadius = 0;
    spawner->CheckSpwnAI();
    Seconds(1);
    ASSERT_EQ(Walkers(route), 1);
    PatrolAI& walker = *route.Avatars()[0];
    ASSERT_FALSE(walker.IsPaused());
    EXPECT_EQ(walker.Path(), STREET);

    // The gait's speed matches its controller, whichever was drawn.
    const auto gaitMatches = [&walker] {
        // Gives false while the animator or its controller is missing, so a gait that never loaded
        // cannot pass.
        engine::Animator* animator = walker.AvatarAnimator();
        if (animator == nullptr || !animator->Controller()) {
            return false;
        }
        const std::string& path = animator->Controller()->Path();
        // The table is keyed by file name without the folder. If the path had no slash, rfind
        // would give npos, adding 1 would wrap to 0, and the whole path would be the key.
        const std::string name = path.substr(path.rfind('/') + 1);
        const auto found = Config::AniSpeedMap().find(name);
        return found != Config::AniSpeedMap().end() && found->second == walker.speed;
    };
    EXPECT_TRUE(gaitMatches());

    // Walk to the far end: the route reverses and the walker heads for its second point.
    std::vector<engine::Vector3> reversed(STREET.rbegin(), STREET.rend());
    // At most 1800 frames, or 30 s, so any walker faster than 0.4 a second covers the 12. The loop
    // ends on the frame the path flips, which is why the position can be checked against the end
    // point.
    for (int i = 0; i < 60 * 30 && walker.Path() == STREET; ++i) {
        Frames(1);
    }
    ASSERT_EQ(walker.Path(), reversed) << "reached the last point in 30 s";
    // The walker already stands at point 0 of the reversed path, so it aims for point 1, the
    // middle of the street.
    EXPECT_EQ(walker.CurIndex(), 1);
    EXPECT_EQ(walker.Target(), STREET[1]);
    EXPECT_NEAR(walker.AvatarPosition().x, STREET.back().x, 0.1f);
    // Twelve frames after the turn, controller and speed must agree again and the walker must be
    // heading towards smaller x.
    Seconds(0.2f);
    EXPECT_TRUE(gaitMatches()) << "the new gait's speed is the one walked at";
    EXPECT_LT(walker.Direction().x, 0) << "walking back";

    // The way back ends in the same manner at the first point, and the path is the original one
    // again.
    for (int i = 0; i < 60 * 30 && walker.Path() == reversed; ++i) {
        Frames(1);
    }
    ASSERT_EQ(walker.Path(), STREET) << "turned again at the first point";
    EXPECT_EQ(walker.Target(), STREET[1]);
    EXPECT_NEAR(walker.AvatarPosition().x, STREET.front().x, 0.1f);
}

// Three stands differ only in their bubble: the default height, no bubble at all, and a height of
// their own. Afterwards the spot is hidden by a change of position.
TEST_F(PedestrianTest, StandingCharactersWithAndWithoutBubbles) {
    IdleAISpawnPoint& spot = AddSpot({0}, {{"Characcter1", {2, 0, 22}},
                                           {"Characcter5", {4, 0, 22}, true},
                                           {"Characcter9", {6, 0, 22}, false, {0, 3, 0}}});
    spawner->CheckSpwnAI();
    Seconds(1);
    ASSERT_EQ(spot.Avatars().size(), 3u);
    struct Expect {
        float x;
        bool bubble;
        float bubbleHeight;
    };
    // Heights are measured from feet at y 0: 2.1 is the default, 3 comes from the offset of the
    // third stand. The second has no bubble, so its height is not looked at.
    const Expect expected[] = {{2, true, 2.1f}, {4, false, 0}, {6, true, 3}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // They are listed as their loads arrive; each stands where its config says.
        const auto found = std::find_if(spot.Avatars().begin(), spot.Avatars().end(), [&](const auto& idle) {
            return std::abs(idle->GetTransform().Position().x - expected[i].x) < 1e-4f;
        });
        ASSERT_NE(found, spot.Avatars().end());
        const IdleAI& idle = **found;
        EXPECT_FALSE(idle.Walkable());
        EXPECT_FALSE(idle.IsPaused());
        EXPECT_NEAR(idle.GetTransform().Position().z, 22, 1e-4f);
        EXPECT_NEAR(idle.GetTransform().EulerAngles().y, 180, 0.01f);
        ASSERT_EQ(idle.Dialogue() != nullptr, expected[i].bubble);
        if (expected[i].bubble) {
            // The link goes both ways: the character holds the bubble, and the bubble names the
            // character as its owner while hanging under the shared canvas.
            EXPECT_EQ(idle.Dialogue()->Owner(), &idle);
            EXPECT_EQ(idle.Dialogue()->GetTransform().Parent(), dialogues);
            EXPECT_NEAR(idle.Dialogue()->WorldAnchor().y, expected[i].bubbleHeight, 1e-4f);
            EXPECT_FALSE(idle.Dialogue()->Line().empty());
        }
        ASSERT_NE(const_cast<IdleAI&>(idle).AvatarAnimator(), nullptr);
        EXPECT_TRUE(const_cast<IdleAI&>(idle).AvatarAnimator()->Controller());
        EXPECT_TRUE(const_cast<IdleAI&>(idle).AvatarAnimator()->Avatar()) << "its rig came";
    }
    const engine::Vector3 stood = spot.Avatars()[0]->GetTransform().Position();
    ASSERT_NE(spot.Avatars()[0]->AvatarAnimator()->Controller(), nullptr);
    Seconds(3);
    EXPECT_EQ(spot.Avatars()[0]->GetTransform().Position(), stood) << "standing characters never move";

    // Level 1 stands at position 3, which the spot does not list, so its characters are paused and
    // hidden but stay in its list.
    Data().SaveLevel(1);
    spawner->CheckSpwnAI();
    for (const auto& idle : spot.Avatars()) {
        EXPECT_TRUE(idle->IsPaused());
        EXPECT_FALSE(idle->GetGameObject().ActiveSelf());
        // The second stand was made without a bubble, so the pointer can be null here.
        if (idle->Dialogue() != nullptr) {
            EXPECT_FALSE(idle->Dialogue()->GetGameObject().ActiveSelf());
        }
    }
}

TEST_F(PedestrianTest, LinesComeFromIdsOneToBelowTheRowCount) {
    WriteLines(10);
    std::map<std::string, int> shown;
    // With nine possible lines, the chance that 600 even draws miss a given one is (8/9)^600, far
    // below anything a run would meet. The exact comparison of sets is therefore stable.
    for (int i = 0; i < 600; ++i) {
        ++shown[GameUtility::GetCharacterRandomText()];
    }
    std::set<std::string> expected;
    for (int id = 1; id <= 9; ++id) {
        expected.insert("en " + std::to_string(id));
    }
    std::set<std::string> got;
    for (const auto& [line, count] : shown) {
        got.insert(line);
    }
    EXPECT_EQ(got, expected) << "ids 1 to 9, each of them, and never 10";
}

// Standing characters and a walker share the same bubble behaviour, so both kinds are put in one
// list. One bubble is then followed through 400 s, and all of them through two language changes.
TEST_F(PedestrianTest, BubblesChangeLinesAfterTheirDurationAndOnALanguageChange) {
    WriteLines(40);
    IdleAISpawnPoint& spot = AddSpot({0}, {{"Characcter1", {2, 0, 22}}, {"Characcter2", {4, 0, 22}}});
    AIPath& route = AddRoute({0}, STREET, 1);
    spawner->CheckSpwnAI();
    Seconds(1);
    std::vector<CharacterDialogue*> bubbles;
    for (const auto& idle : spot.Avatars()) {
        bubbles.push_back(idle->Dialogue());
    }
    bubbles.push_back(route.Avatars()[0]->Dialogue());
    for (CharacterDialogue* bubble : bubbles) {
        ASSERT_NE(bubble, nullptr);
        // Duration counts down, and about a second has passed since it was drawn, so the lower
        // bound is loosened by 1.5 s.
        EXPECT_GE(bubble->Duration(), Config::AVATAR_DIAGUAGE_CHANGE_DURQATION_MIN - 1.5f);
        EXPECT_LE(bubble->Duration(), Config::AVATAR_DIAGUAGE_CHANGE_DURQATION_MAX);
        EXPECT_EQ(bubble->Line().rfind("en ", 0), 0u) << bubble->Line();
    }

    // Each bubble redraws its duration when it runs out, always within 30 to 120 s.
    CharacterDialogue& first = *bubbles[0];
    int changes = 0;
    float last = first.Duration();
    for (int frame = 0; frame < 60 * 400; ++frame) {
        runner.Run(1, -1);
        // The value only falls between redraws, so a rise marks a new draw. None can be missed, as
        // a fresh draw of at least 30 s is above what was left when the old one ran out.
        if (first.Duration() > last) {
            ++changes;
            // The tolerance of 0.1 s allows for time already taken off in the frame of the redraw.
            EXPECT_GE(first.Duration(), Config::AVATAR_DIAGUAGE_CHANGE_DURQATION_MIN - 0.1f);
            EXPECT_LE(first.Duration(), Config::AVATAR_DIAGUAGE_CHANGE_DURQATION_MAX);
        }
        last = first.Duration();
    }
    // Even with every draw at 120 s, changes come by 120, 240 and 360 s. At 30 s each, 400 s hold
    // thirteen, and one more is allowed because the first duration had already begun to run.
    EXPECT_GE(changes, 3) << "400 s hold at least three lines of at most 120 s";
    EXPECT_LE(changes, 14) << "and at most fourteen of at least 30 s";

    // No frame runs between the switch and the checks, so the bubbles must react to the change
    // itself and not on their next tick. The first character of a line tells its language, as
    // WriteLines puts it there.
    CoreUtils::SetSystemLanguage(SystemLanguage::ChineseTraditional);
    for (CharacterDialogue* bubble : bubbles) {
        EXPECT_EQ(bubble->Line().rfind("繁", 0), 0u)
            << "a new line at once, in the new language: " << bubble->Line();
    }
    CoreUtils::SetSystemLanguage(SystemLanguage::ChineseSimplified);
    for (CharacterDialogue* bubble : bubbles) {
        EXPECT_EQ(bubble->Line().rfind("简", 0), 0u) << bubble->Line();
    }
}

TEST_F(PedestrianTest, AFailedCharacterLoadCreatesNoCharacterAndIsLogged) {
    // The missing character comes first, so the test also shows that its failure does not stop the
    // one after it.
    IdleAISpawnPoint& spot = AddSpot({0}, {{"NoSuchCharacter", {2, 0, 22}}, {"Characcter1", {4, 0, 22}}});
    spawner->CheckSpwnAI();
    Seconds(1);
    ASSERT_EQ(spot.Avatars().size(), 1u) << "only the one that loaded";
    // At x 4 stands the second config's character, so the survivor took its own place and not the
    // failed one's.
    EXPECT_NEAR(spot.Avatars()[0]->GetTransform().Position().x, 4, 1e-4f);
    EXPECT_EQ(AvatarManager::Instance()->Avatars().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Prefab/Characters/NoSuchCharacter"))
        << "the failed load is in the log";
}

TEST_F(PedestrianTest, CharactersOutOfEveryViewAreNotAnimatedAndPausedOnesAreNotTicked) {
    engine::Transform& camera = CameraTransform();
    // The camera stands at depth 10 and looks towards greater z, so the street at 20 is ahead of
    // it and the route at -20 behind.
    camera.SetPosition({6, 1.5f, 10});
    camera.SetEulerAngles({0, 0, 0});
    AIPath& seen = AddRoute({0}, STREET, 1);
    AIPath& behind = AddRoute({0}, {{0, 0, -20}, {12, 0, -20}}, 1);
    // This route belongs to position 5 while the record is at 0, so it gets no walkers.
    AIPath& hidden = AddRoute({5}, {{0, 0, 30}, {12, 0, 30}}, 1);
    spawner->CheckSpwnAI();
    // One visibility period is added to the second of loading, so that each walker has had its
    // turn to be checked against the cameras.
    Seconds(1 + AvatarManager::VISIBILITY_PERIOD / 60.0f);
    ASSERT_EQ(Walkers(seen), 1);
    ASSERT_EQ(Walkers(behind), 1);
    EXPECT_EQ(Walkers(hidden), 0);
    EXPECT_TRUE(seen.Avatars()[0]->AvatarAnimator()->IsEnabled());
    EXPECT_FALSE(behind.Avatars()[0]->AvatarAnimator()->IsEnabled()) << "behind the camera";
    // Both live walkers are ticked, including the one behind the camera: being out of view stops
    // its animation but not its tick.
    EXPECT_EQ(AvatarManager::Instance()->Ticked(), 2);

    // Position 3 is on none of the three routes, so nobody is left to tick. One frame is run
    // because the count has to come from a frame after the change.
    Data().SaveLevel(1);
    spawner->CheckSpwnAI();
    Frames(1);
    EXPECT_EQ(AvatarManager::Instance()->Ticked(), 0) << "the old position's walkers cost no tick";
}

TEST_F(PedestrianTest, AWalkerStartedOutOfEveryViewIsNeitherAnimatedNorDrawnFromItsFirstFrame) {
    engine::Transform& camera = CameraTransform();
    camera.SetPosition({6, 1.5f, 10});
    camera.SetEulerAngles({0, 0, 0});
    AIPath& behind = AddRoute({0}, {{0, 0, -20}, {12, 0, -20}}, 1);
    spawner->CheckSpwnAI();
    // Stops on the very frame the walker starts, within 2 s at most. The count is tested first, so
    // the list is not indexed while it is still empty.
    for (int frame = 0; frame < 120 && (Walkers(behind) == 0 || !behind.Avatars()[0]->IsStarted()); ++frame) {
        Frames(1);
    }
    ASSERT_EQ(Walkers(behind), 1);
    ASSERT_TRUE(behind.Avatars()[0]->IsStarted());
    // Not left running until its own frame of the visibility period comes round.
    EXPECT_FALSE(behind.Avatars()[0]->AvatarAnimator()->IsEnabled());
    EXPECT_FALSE(behind.Avatars()[0]->IsDrawn());
}

// Checks against the cameras are spread over the frames of one period. This shows that characters
// created together still get different frames.
TEST_F(PedestrianTest, ACrowdSpawnedTogetherLooksAtTheCamerasOnFramesOfItsOwn) {
    engine::Transform& camera = CameraTransform();
    camera.SetPosition({6, 1.5f, 0});
    camera.SetEulerAngles({0, 0, 0});
    std::vector<Stand> crowd;
    // As many characters as the period has frames, so that each frame should have exactly one to
    // check. They stand in a row one apart, at depth 14 in front of the camera.
    for (int i = 0; i < AvatarManager::VISIBILITY_PERIOD; ++i) {
        crowd.push_back({"Characcter1", {2.0f + static_cast<float>(i), 0, 14}});
    }
    IdleAISpawnPoint& spot = AddSpot({0}, crowd);
    spawner->CheckSpwnAI();
    Seconds(1);
    ASSERT_EQ(spot.Avatars().size(), crowd.size());
    for (const auto& idle : spot.Avatars()) {
        // All must be animated at the start, or the count of stopped ones below would not begin at
        // zero.
        ASSERT_TRUE(idle->AvatarAnimator()->IsEnabled()) << "all in view";
    }
    // Turned away: each stops its animation on its own frame, one a frame, not the whole crowd at once.
    camera.SetEulerAngles({0, 180, 0});
    for (int frame = 0; frame < AvatarManager::VISIBILITY_PERIOD; ++frame) {
        Frames(1);
        int stopped = 0;
        for (const auto& idle : spot.Avatars()) {
            // The count is a running total, so frame + 1 means exactly one more character stopped
            // in each frame: 1 after the first, the whole crowd after the last.
            stopped += idle->AvatarAnimator()->IsEnabled() ? 0 : 1;
        }
        EXPECT_EQ(stopped, frame + 1) << "frame " << frame;
    }
}

TEST_F(PedestrianTest, StreetPeopleBehindTheBuiltRoomsAreNotDrawnButPeopleOnARoofAre) {
    // Where level 0's camera stands once its rooms are built: x -22, 3.5 high, at depth 134.
    CameraTransform().SetPosition({-22, 3.5f, 134});
    CameraTransform().SetEulerAngles({6, 0, 0});
    // Seen from depth 134, one figure stands at street level 12.6 away and the other 18 away but 8
    // up, so the same wall can cover the first and not the second.
    IdleAISpawnPoint& street = AddSpot({0}, {{"Characcter1", {-22, 0, 146.6f}}});
    IdleAISpawnPoint& roof = AddSpot({0}, {{"Characcter2", {-21, 8, 152}}});
    spawner->CheckSpwnAI();
    Seconds(1);
    ASSERT_EQ(street.Avatars().size(), 1u);
    ASSERT_EQ(roof.Avatars().size(), 1u);
    IdleAI& below = *street.Avatars()[0];
    IdleAI& above = *roof.Avatars()[0];
    EXPECT_TRUE(below.IsDrawn()) << "no rooms yet: the street is open to view";
    EXPECT_TRUE(above.IsDrawn());

    StartBuilt(); // level 0's rooms at position 0, their back wall between the camera and the street
    Seconds(0.5f);
    // The camera must be where it was set by hand before the rooms were built; otherwise a changed
    // result could come from the camera and not from the wall.
    ASSERT_NEAR(CameraTransform().Position().x, -22, 0.5f);
    ASSERT_NEAR(CameraTransform().Position().z, 134, 1e-3f);
    // The view test looks at the frustum alone, so a figure can pass it and still not be drawn.
    ASSERT_TRUE(AvatarManager::InAnyView(below.GetTransform().Position())) << "in the camera's frustum";
    EXPECT_FALSE(below.IsDrawn()) << "but behind the rooms' back wall";
    EXPECT_FALSE(below.AvatarAnimator()->IsEnabled());
    // Asks for inactive children too and checks every renderer, so that IsDrawn is more than a
    // flag.
    for (auto* renderer : below.GetGameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        EXPECT_FALSE(renderer->IsEnabled());
    }
    EXPECT_TRUE(above.IsDrawn()) << "above the wall's top";
    EXPECT_TRUE(above.AvatarAnimator()->IsEnabled());
}

TEST_F(PedestrianTest, BubblesShowWholeOverTheTownButNeverOverARoomTheBottleOrTheHud) {
    // Neighbouring rows change one thing at a time. Rows two and three share feet and wall and
    // differ only in the bottle's lift of 1.5; rows four and five share the roof and differ only
    // in the wall, 4.4 against 7.
    struct Case {
        const char* what;
        engine::Vector3 feet;
        float wallHeight;
        // How far the bottle is lifted (into its flight) before the bubble is looked at.
        float bottleLift;
        bool shown;
    };
    // Level 0 at position 0: rooms from x -30 at depth 143, the bottle at x -22 in the middle of the frame,
    // the camera 9 before the rooms.
    const Case cases[] = {
        {"on the sidewalk behind a shop's wall", {-22, 0, 148.6f}, 6, 0, false},
        {"on the sidewalk behind an outdoor room", {-22, 0, 148.6f}, 0, 0, true},
        {"there, the bottle flying up into it", {-22, 0, 148.6f}, 0, 1.5f, false},
        {"on a roof above a low wall", {-22, 4, 152}, 4.4f, 0, true},
        {"on the same roof above a tall wall", {-22, 4, 152}, 7, 0, false},
        {"on a high roof: the bubble reaches into the HUD's band", {-22, 9, 152}, 4.4f, 0, false},
        {"at the screen's edge", {-27, 4, 152}, 4.4f, 0, false},
    };
    // Bubbles as large on screen as the world's canvas makes them.
    engine::CanvasScaler& scaler = dialogues->GetGameObject().AddComponent<engine::CanvasScaler>();
    scaler.SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchWidthOrHeight(0.5f);
    StartBuilt();
    // Sets every built room to one height and skips empty entries. The rooms are built once and
    // kept for all cases, so each case has to set its own height.
    const auto SetWalls = [this](float height) {
        for (const auto& room : Builder().Rooms()) {
            if (room) {
                room->SetWallHeight(height);
            }
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetWalls(c.wallHeight);
        IdleAISpawnPoint& spot = AddSpot({0}, {{"Characcter1", c.feet}});
        spawner->CheckSpwnAI();
        Seconds(1);
        ASSERT_EQ(spot.Avatars().size(), 1u);
        const CharacterDialogue* bubble = spot.Avatars()[0]->Dialogue();
        ASSERT_NE(bubble, nullptr);
        // The lift is added to the resting position, which is put back after the checks so that
        // the next case starts from the same bottle.
        const engine::Vector3 standing = Bottle().GetTransform().Position();
        Bottle().GetTransform().SetPosition(standing + engine::Vector3(0, c.bottleLift, 0));
        // One frame lets the bubble be judged again with the bottle in its new place.
        Frames(1);
        EXPECT_EQ(bubble->OnScreen(), c.shown);
        const auto* group = bubble->GetGameObject().GetComponent<engine::CanvasGroup>();
        ASSERT_NE(group, nullptr);
        // A bubble that may not show is made transparent through its group; the checks expect an
        // alpha of exactly 1 or 0, with nothing in between.
        EXPECT_EQ(group->Alpha(), c.shown ? 1.0f : 0.0f);
        Bottle().GetTransform().SetPosition(standing);
        spot.m_levelPos = {5}; // the next checks hide this case's figure
    }
    // Two people side by side behind the outdoor room: one bubble, not one over the other.
    SetWalls(0);
    // The two stand 0.8 apart around x -22, close enough for their bubbles to overlap. With walls
    // of height 0 nothing else keeps either from showing.
    IdleAISpawnPoint& pair =
        AddSpot({0}, {{"Characcter1", {-22.4f, 0, 148.6f}}, {"Characcter2", {-21.6f, 0, 148.6f}}});
    spawner->CheckSpwnAI();
    Seconds(1);
    ASSERT_EQ(pair.Avatars().size(), 2u);
    ASSERT_TRUE(pair.Avatars()[0]->Dialogue() && pair.Avatars()[1]->Dialogue());
    // Exactly one of the two shows, and the test does not care which.
    EXPECT_NE(pair.Avatars()[0]->Dialogue()->OnScreen(), pair.Avatars()[1]->Dialogue()->OnScreen());
    // With the first paused, the second has no rival. If the first had the place, it must give it
    // up; if the second had it, it must keep it. Either way the last check holds.
    pair.Avatars()[0]->PauseAI();
    Frames(2);
    EXPECT_TRUE(pair.Avatars()[1]->Dialogue()->OnScreen()) << "alone, it shows";
}

// Level 0's rooms built with walls of one height; a figure stands on the sidewalk behind them.
struct WallCase {
    const char* name;
    float wallHeight;
    bool drawn;
};

// Each wall height runs as a test of its own, with a fresh fixture and newly built rooms.
class StreetBehindRoomsTest : public PedestrianFixture, public testing::WithParamInterface<WallCase> {};

TEST_P(StreetBehindRoomsTest, OnlyAWallAboveTheFigureHidesIt) {
    const WallCase& c = GetParam();
    IdleAISpawnPoint& street = AddSpot({0}, {{"Characcter1", {-22, 0, 146.6f}}});
    StartBuilt();
    // The heights can be set only after StartBuilt, since the rooms do not exist before it.
    for (const auto& room : Builder().Rooms()) {
        room->SetWallHeight(c.wallHeight);
    }
    // Placed by hand after the build, so that every case looks from the same point and only the
    // wall differs.
    CameraTransform().SetPosition({-22, 3.5f, 134});
    CameraTransform().SetEulerAngles({6, 0, 0});
    spawner->CheckSpwnAI();
    Seconds(1);
    ASSERT_EQ(street.Avatars().size(), 1u);
    IdleAI& figure = *street.Avatars()[0];
    // Rules out the frustum as the reason for a hidden figure, which leaves the wall.
    ASSERT_TRUE(AvatarManager::InAnyView(figure.GetTransform().Position())) << "in the camera's frustum";
    EXPECT_EQ(figure.IsDrawn(), c.drawn);
    // Animation follows drawing: a figure hidden by the wall is not animated either.
    EXPECT_EQ(figure.AvatarAnimator()->IsEnabled(), c.drawn);
}

// A wall of 6 hides the figure, while 0 and 1.2 leave it in view, so the mere presence of a wall
// is not enough. The last argument names each case by its parameter, e.g. ShopHigh; googletest
// needs such names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Walls, StreetBehindRoomsTest,
                         testing::Values(WallCase{"ShopHigh", 6.0f, false}, WallCase{"Outdoors", 0.0f, true},
                                         WallCase{"BelowTheHead", 1.2f, true}),
                         [](const testing::TestParamInfo<WallCase>& info) { return info.param.name; });

} // namespace
} // namespace upright::test
