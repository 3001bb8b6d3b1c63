// The committed levels and their proofs keep the curve a player meets: short first lessons, a new room or
// prop every few levels met alone first, props met again in later rooms, levels that stay within a sitting,
// and a set piece per boss.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "apps/upright-sim/SolutionsFile.h"
#include "game/data/TableLoader.h"
#include "game/gameplay/Config.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/RandomRoom.h"
#include "tests/support/ShippedContentFixture.h"

namespace upright::sim::test {
namespace {

const std::filesystem::path ROOMS =
    std::filesystem::path(UPRIGHT_SOURCE_DIR) / "assets" / "Resources" / "Prefab" / "Room";

// Compares the remainder of the level by the interval, so boss levels repeat at a fixed distance.
// This needs BOSS_APPERENCE_LEVEL to be below the interval, as a remainder can't reach it.
bool IsBoss(int level) {
    return level % Config::BOSS_APPERENCE_INTERVAL == Config::BOSS_APPERENCE_LEVEL;
}

// Joins each level's row to its room row. A level whose room row is missing is left out of the
// map, which the count in SetUp then catches. Rooms keep their list order and repeats.
std::map<int, std::vector<std::string>> RoomsByLevel() {
    std::map<int, std::vector<std::string>> out;
    for (const auto& [level, row] : TableLoader<int, Level>::GetTable()) {
        const auto rooms = TableLoader<int, RandomRoom>::GetItem(row->room);
        if (rooms) {
            out[level] = rooms->roomList;
        }
    }
    return out;
}

// Walks the node and its children depth first. A component whose prefab begins with the prop
// folder adds the rest of the path, so "Prefab/Prop/Sea" gives "Sea". A node without components or
// children reads as having empty lists, and a prop placed twice is kept once.
void CollectProps(const nlohmann::json& node, std::set<std::string>& props) {
    static const std::string PROP = "Prefab/Prop/";
    for (const auto& component : node.value("components", nlohmann::json::array())) {
        const std::string prefab = component.value("prefab", "");
        if (prefab.rfind(PROP, 0) == 0) {
            props.insert(prefab.substr(PROP.size()));
        }
    }
    for (const auto& child : node.value("children", nlohmann::json::array())) {
        CollectProps(child, props);
    }
}

// The props a room template stands in its furniture.
std::set<std::string> PropsOf(const std::string& room) {
    // A template that can't be opened gives an empty set and no failure, while malformed JSON
    // throws out of parse.
    std::ifstream in(ROOMS / (room + ".json"));
    std::set<std::string> props;
    if (in) {
        CollectProps(nlohmann::json::parse(in), props);
    }
    return props;
}

// "Room_Living2" is a harder "Room_Living": the name without its trailing digits.
std::string BaseRoom(const std::string& room) {
    // For "Room_Living2" the last character that is no digit is at index 10, so the first 11 are
    // kept. A name of digits only gives an empty string, because npos + 1 wraps to 0.
    return room.substr(0, room.find_last_not_of("0123456789") + 1);
}

// Reads the proofs and the level table afresh for each test. Both maps are ordered by level, and
// the tests rely on that to walk the game in the order it is played.
class LevelCurveTest : public engine::test::ShippedContentFixture {
protected:
    void SetUp() override {
        ShippedContentFixture::SetUp();
        std::string error;
        const auto file = ReadSolutions(SolutionsPath(""), error);
        // A fatal failure in SetUp keeps the test body from running, so no test judges an empty
        // proof map.
        ASSERT_TRUE(file.has_value()) << error;
        proofs = file->levels;
        levels = RoomsByLevel();
        ASSERT_EQ(levels.size(), 200u);
    }
    std::map<int, Solution> proofs;
    std::map<int, std::vector<std::string>> levels;
};

TEST_F(LevelCurveTest, EveryLevelHasAProofWithinItsKickBudget) {
    struct Case {
        int first, last;
        bool boss;
        int minKicks, maxKicks;
        double maxSeconds;
    };
    // The level ranges overlap, and the boss flag decides between them: a boss level is judged by
    // the last row alone, whichever other range it falls in.
    const Case cases[] = {
        {0, 2, false, 3, 6, 8.0},     // the lessons: a few taps each
        {3, 199, false, 2, 35, 32.0}, // a normal level: about 30 s of play
        {0, 199, true, 6, 50, 48.0},  // a boss level: longer, still within 50 kicks
    };
    int unproven = 0;
    for (const Case& c : cases) {
        for (int level = c.first; level <= c.last; ++level) {
            if (IsBoss(level) != c.boss) {
                continue;
            }
            SCOPED_TRACE(level);
            const auto proof = proofs.find(level);
            if (proof == proofs.end()) {
                ++unproven; // the verifier found no taps a person can hit: it says so, and it is redrawn
                continue;
            }
            EXPECT_GE(proof->second.kicks, c.minKicks);
            EXPECT_LE(proof->second.kicks, c.maxKicks);
            EXPECT_LE(proof->second.gameSeconds, c.maxSeconds);
        }
    }
    // Levels without a proof are tolerated up to 20 in total, summed over the three rows. As each
    // level matches one row, none is counted twice.
    EXPECT_LE(unproven, 20) << "most committed levels have a proof";
    // count gives 0 or 1 for each key, so a sum of 3 means that all three have a proof and none of
    // them can use the allowance above.
    EXPECT_EQ(proofs.count(0) + proofs.count(1) + proofs.count(2), 3u) << "the lessons are proven";
}

TEST_F(LevelCurveTest, EachRoomIsFirstMetAloneAndNewOnesKeepComing) {
    std::set<std::string> met;
    int lastNew = 0;
    for (const auto& [level, rooms] : levels) {
        SCOPED_TRACE(level);
        bool fresh = false;
        for (const std::string& room : rooms) {
            // insert reports false for a room already seen, in an earlier level or earlier in this
            // list, so only first meetings go on.
            if (!met.insert(room).second) {
                continue;
            }
            // A boss level's set piece is new by design, and a harder version of a room met before holds
            // nothing new; every other room opens a level of its own.
            const bool variant = BaseRoom(room) != room && met.count(BaseRoom(room)) > 0;
            // A "Room_Living2" that comes before "Room_Living" is no variant yet and must open a
            // level alone like any other room.
            if (!IsBoss(level) && !variant) {
                fresh = true;
                EXPECT_EQ(rooms.size(), 1u) << room << " is first met among other rooms";
            }
        }
        if (fresh && !IsBoss(level)) {
            // With the last new room at level 12, the next may come at 22 (a gap of 10) but not at
            // 23. Variants and boss set pieces don't move lastNew, so they can't hide a long gap.
            EXPECT_LE(level - lastNew, 10) << "more than ten levels without a new room";
            lastNew = level;
        }
    }
    EXPECT_GE(lastNew, 180) << "new rooms stop long before the last level";
}

TEST_F(LevelCurveTest, EachPropIsFirstMetAloneAndThenInTwoMoreRooms) {
    std::map<std::string, std::set<std::string>> roomsWith;
    std::set<std::string> met;
    for (const auto& [level, rooms] : levels) {
        SCOPED_TRACE(level);
        for (const std::string& room : rooms) {
            for (const std::string& prop : PropsOf(room)) {
                // Holds room names, not meetings, so a room that returns in ten levels still
                // counts once towards the three asked for below.
                roomsWith[prop].insert(room);
                // The insert stands first in the condition so that the prop is recorded even where
                // the rest exempts it. A prop first seen in a boss level is therefore no longer
                // new afterwards.
                if (met.insert(prop).second && prop != "Sea" && !IsBoss(level)) {
                    EXPECT_EQ(rooms.size(), 1u) << prop << " is first met among other rooms";
                }
            }
        }
    }
    EXPECT_GE(roomsWith.size(), 15u) << "the levels use few of the props";
    for (const auto& [prop, rooms] : roomsWith) {
        EXPECT_GE(rooms.size(), 3u) << prop << " stands in fewer than three rooms";
    }
}

TEST_F(LevelCurveTest, EachBossLevelHasASetPieceNoOtherLevelUses) {
    std::map<std::string, int> uses;
    for (const auto& [level, rooms] : levels) {
        // Going through a set counts a room once per level, so a set piece repeated within its own
        // boss level still has a use count of 1.
        for (const std::string& room : std::set<std::string>(rooms.begin(), rooms.end())) {
            ++uses[room];
        }
    }
    for (const auto& [level, rooms] : levels) {
        if (!IsBoss(level)) {
            continue;
        }
        SCOPED_TRACE(level);
        int own = 0;
        for (const std::string& room : rooms) {
            // The room is in this level's list, so a count of 1 can only come from this level.
            own += uses[room] == 1 ? 1 : 0;
        }
        EXPECT_GE(own, 1) << "a boss level has a set-piece room of its own";
    }
}

TEST_F(LevelCurveTest, SomeLevelsOfTheSecondHalfNeedTheTripleJumpPickup) {
    std::vector<int> needing;
    for (const auto& [level, proof] : proofs) {
        if (proof.pickup) {
            needing.push_back(level);
            SCOPED_TRACE(level);
            EXPECT_GE(level, 100) << "the pickup's third kick is for the second half";
            EXPECT_GE(proof.kicks, 3) << "a proof that takes the pickup kicks three times";
        }
    }
    // Must stop the test here, because front and back below are undefined on an empty vector.
    ASSERT_GE(needing.size(), 4u) << "few levels need the triple-jump pickup";
    // The map is walked in level order, so front is the lowest such level and back the highest.
    // Levels 110 and 165 would pass with a distance of 55.
    EXPECT_GE(needing.back() - needing.front(), 50) << "the levels that need the pickup are bunched";
}

TEST_F(LevelCurveTest, EachSetPieceTestsPropsMetBeforeItsBossLevel) {
    std::map<std::string, int> uses;
    for (const auto& [level, rooms] : levels) {
        for (const std::string& room : std::set<std::string>(rooms.begin(), rooms.end())) {
            ++uses[room];
        }
    }
    std::map<std::string, int> firstMet;
    // Starts below level 0, so that for the first boss level any prop met earlier counts as
    // recent.
    int lastBoss = -1;
    for (const auto& [level, rooms] : levels) {
        if (IsBoss(level)) {
            SCOPED_TRACE(level);
            int pieces = 0;
            for (const std::string& room : rooms) {
                // A room that other levels use too is no set piece, and its props are not judged
                // here.
                if (uses[room] != 1) {
                    continue;
                }
                ++pieces;
                bool recent = false;
                for (const std::string& prop : PropsOf(room)) {
                    const auto met = firstMet.find(prop);
                    EXPECT_TRUE(met != firstMet.end()) << room << " holds " << prop << " before its lesson";
                    // The comparison is strict: were the previous boss level 9, a prop first met
                    // at 10 would be recent and one first met at 9 would not.
                    recent = recent || (met != firstMet.end() && met->second > lastBoss);
                }
                EXPECT_TRUE(recent) << room << " holds no prop met since the boss level before";
            }
            EXPECT_GE(pieces, 1) << "a boss level has a set-piece room of its own";
            lastBoss = level;
        }
        // Runs after the boss check, so a prop that first appears in this very boss level isn't
        // taken as met before it. try_emplace keeps the earliest level when the prop comes again.
        for (const std::string& room : rooms) {
            for (const std::string& prop : PropsOf(room)) {
                firstMet.try_emplace(prop, level);
            }
        }
    }
}

} // namespace
} // namespace upright::sim::test
