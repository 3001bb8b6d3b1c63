// The shipped prop templates: each builds as the child of a room through a slot and runs without an error,
// and every part that moves carries a resetter, so a room that comes back starts as authored.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Transform.h"
#include "game/props/AxisMover.h"
#include "game/props/BreakRightMover.h"
#include "game/props/CleanerMover.h"
#include "game/props/CopCar.h"
#include "game/props/FaillingChair.h"
#include "game/props/GarbageCan.h"
#include "game/props/MonsterCar.h"
#include "game/props/PrefabInstance.h"
#include "game/props/RoomObjectResetter.h"
#include "game/props/SkateboardMover.h"
#include "game/props/WoodMedium.h"
#include "tests/game/props/PropsFixture.h"

namespace upright::test {
namespace {

// Builds the shipped prop templates one after another through a room slot, lets each run for a
// second, and checks its name, resetters, rigidbodies and logged errors. The names come from the
// asset folder at run time, so a new template is covered without a change here, while a new kind
// of mover needs its own ExpectResetters line.
class PropTemplatesTest : public PropsFixture {
protected:
    static std::vector<std::string> PropNames() {
        std::vector<std::string> names;
        const auto folder = std::filesystem::path(UPRIGHT_SOURCE_DIR) / "assets/Resources/Prefab/Prop";
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().stem().string());
        }
        // A directory iterator promises no order; sorting keeps the runs alike.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Where a moving part's placement is kept: the part itself, or what it turns (a carrier's own object).
    template <typename T> static void ExpectResetters(engine::GameObject& prop, const std::string& kind) {
        // Inactive children count too. A prop without a T yields an empty list and passes, so
        // every kind can be asked of every prop.
        for (T* mover : prop.GetComponentsInChildren<T>(true)) {
            EXPECT_NE(mover->template GetComponent<RoomObjectResetter>(), nullptr)
                << kind << " on \"" << mover->Name() << "\" has no RoomObjectResetter";
        }
    }
};

TEST_F(PropTemplatesTest, EveryPropBuildsInARoomSlotRunsCleanAndResetsWhatMoves) {
    const auto names = PropNames();
    // Without a lower bound, an empty folder would let the loop pass with nothing tested.
    ASSERT_GE(names.size(), 28u);
    // The slot is at x 4, so the bottle is 34 units away and touches nothing during the run.
    BottleAt(engine::Vector3(-30, 0, 0));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Errors found at the end of the pass then belong to this prop alone.
        log.Clear();
        engine::GameObject& room = Build(R"({"name": "Room", "children": [{"name": "Slot", "components": [
            {"type": "Transform", "position": [4, 0, 0]},
            {"type": "PrefabInstance", "prefab": "Prefab/Prop/)" +
                                         name + R"("}]}]})");
        engine::GameObject* prop = room.FindChild("Slot")->GetComponent<PrefabInstance>()->Instance();
        ASSERT_NE(prop, nullptr) << (log.Errors().empty() ? "" : log.Errors().back());
        EXPECT_EQ(prop->Name(), name) << "a template is named as its file";
        Seconds(1);
        ExpectResetters<AxisMover>(*prop, "a slider");
        ExpectResetters<BreakRightMover>(*prop, "a tipping board");
        ExpectResetters<CleanerMover>(*prop, "a cleaner");
        ExpectResetters<SkateboardMover>(*prop, "a skateboard");
        ExpectResetters<FaillingChair>(*prop, "a chair");
        ExpectResetters<GarbageCan>(*prop, "a garbage can");
        ExpectResetters<WoodMedium>(*prop, "a log");
        ExpectResetters<MonsterCar>(*prop, "a truck");
        ExpectResetters<CopCar>(*prop, "a police car");
        for (engine::Rigidbody* body : prop->GetComponentsInChildren<engine::Rigidbody>(true)) {
            EXPECT_TRUE(body->IsKinematic()) << "\"" << body->Name() << "\" moves before the bottle comes";
        }
        room.SetActive(false);
        room.SetActive(true);
        Frames(2);
        engine::DestroyImmediate(&room);
        // Checked after the destruction, so errors from taking the prop down count as well. The
        // message is evaluated only on failure, when front() has an entry to read.
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    }
}

} // namespace
} // namespace upright::test
