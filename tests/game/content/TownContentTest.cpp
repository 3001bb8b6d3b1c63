// The town behind the rooms, read from the world scene as written: no two houses, cars or trees stand in
// each other, nothing of it stands where a camera looks at its rooms, and every street has its sidewalk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gameplay/Config.h"

namespace upright {
namespace {

// A rectangle on the ground in x and z; height plays no part, so a crown above a car's roof still
// counts as standing in it.
struct Footprint {
    std::string name;
    float x0, x1, z0, z1;
    // The comparisons are strict, so rectangles that merely touch do not overlap: x 0 to 2 beside
    // x 2 to 4 is clear. The result is the same from either side, which lets the pair loop test
    // each pair once.
    bool Overlaps(const Footprint& o) const { return x1 > o.x0 && x0 < o.x1 && z1 > o.z0 && z0 < o.z1; }
};

// Returns a copy of the first match, or json null. Reading a number out of that null throws, so a
// house without its Transform fails the test instead of being left out.
nlohmann::json Component(const nlohmann::json& object, const std::string& type) {
    for (const auto& component : object.value("components", nlohmann::json::array())) {
        if (component.value("type", "") == type) {
            return component;
        }
    }
    return nullptr;
}

// Looks at direct children only, not deeper.
nlohmann::json Child(const nlohmann::json& object, const std::string& name) {
    for (const auto& child : object.value("children", nlohmann::json::array())) {
        if (child.value("name", "") == name) {
            return child;
        }
    }
    return nullptr;
}

class TownContentTest : public ::testing::Test {
protected:
    // Positions are taken as written under "Town" and later compared with world positions from
    // Config, so the town's root has to stand unrotated at the origin. Rotation and scale of the
    // parts are not read either.
    void SetUp() override {
        std::ifstream file(std::filesystem::path(UPRIGHT_SOURCE_DIR) / "assets/Resources/Scene/World.json");
        const auto scene = nlohmann::json::parse(file);
        for (const auto& root : scene["roots"]) {
            if (root["name"] == "Town") {
                town = root;
            }
        }
        // `town` starts as json null, so a scene without that root stops here and the test body is
        // not run.
        ASSERT_TRUE(town.is_object());
        for (const auto& part : town["children"]) {
            const std::string name = part["name"];
            const auto position = Component(part, "Transform")["position"];
            const float x = position[0], z = position[2];
            if (name.rfind("House", 0) == 0) {
                const auto size = Component(Child(part, "Block"), "ProceduralMesh")["size"];
                const float w = size[0], d = size[2];
                // The position is the centre: a house at x 10 that is 6 wide covers 7 to 13.
                solids.push_back({name, x - w / 2, x + w / 2, z - d / 2, z + d / 2});
            } else if (name.rfind("Tree", 0) == 0) {
                const float r = Component(Child(part, "Crown"), "ProceduralMesh")["radius"];
                // The round crown is taken as a square, which is slightly stricter at the corners.
                solids.push_back({name, x - r, x + r, z - r, z + r});
            } else if (name.rfind("Car", 0) == 0) {
                // Cars get a fixed 2 by 4 footprint, long along z, whatever their mesh.
                solids.push_back({name, x - 1.0f, x + 1.0f, z - 2.0f, z + 2.0f});
            }
        }
    }
    nlohmann::json town;
    std::vector<Footprint> solids;
};

TEST_F(TownContentTest, HousesCarsAndTreesStandClearOfEachOther) {
    // Without this, a change in the name prefixes would leave nothing to compare and the test
    // would still pass.
    ASSERT_GT(solids.size(), 200u);
    int overlaps = 0;
    for (std::size_t i = 0; i < solids.size(); ++i) {
        for (std::size_t j = i + 1; j < solids.size(); ++j) {
            if (solids[i].Overlaps(solids[j])) {
                ++overlaps;
                ADD_FAILURE() << solids[i].name << " stands in " << solids[j].name;
            }
        }
    }
    EXPECT_EQ(overlaps, 0);
}

TEST_F(TownContentTest, NothingStandsBetweenACameraAndItsRooms) {
    for (const auto& [key, pos] : Config::LevelPosConfig()) {
        SCOPED_TRACE(key);
        // From in front of the camera to the rooms' back wall, along a level's run.
        const Footprint view{"view", pos.m_StartPos.x - 12, pos.m_StartPos.x + 150, pos.m_CameraPos.z - 4,
                             pos.m_StartPos.z + 2.5f};
        for (const Footprint& solid : solids) {
            EXPECT_FALSE(solid.Overlaps(view)) << solid.name;
        }
    }
}

TEST_F(TownContentTest, EveryStreetOfRoomsHasASidewalkBehindIt) {
    std::vector<float> sidewalks;
    for (const auto& part : town["children"]) {
        if (std::string(part["name"]).rfind("Sidewalk", 0) == 0) {
            sidewalks.push_back(Component(part, "Transform")["position"][2]);
        }
    }
    for (const auto& [key, pos] : Config::LevelPosConfig()) {
        const float z = pos.m_StartPos.z;
        // The sidewalk's own position must lie strictly inside a strip that begins where the
        // camera's view above ends: for rooms at z 0, between 2.5 and 6.
        const bool found = std::any_of(sidewalks.begin(), sidewalks.end(),
                                       [z](float s) { return s > z + 2.5f && s < z + 6.0f; });
        EXPECT_TRUE(found) << "position " << key;
    }
}

} // namespace
} // namespace upright
