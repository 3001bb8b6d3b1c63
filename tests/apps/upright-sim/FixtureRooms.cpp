/*
 * Builds a scratch folder of symbolic links that mirrors the assets tree, adds the test rooms to
 * its Room folder and points the process-wide assets root at it until the object dies. Start sets
 * the room chain before it opens a session, so the level plays the given rooms. InWorld does all
 * of this inside a forked run and brings back only the text that play answered.
 */
#include "tests/apps/upright-sim/FixtureRooms.h"

#include <filesystem>

#include "apps/upright-sim/BootedSession.h"
#include "apps/upright-sim/ForkedRun.h"
#include "engine/platform/Paths.h"

namespace upright::sim::test {
namespace {

namespace fs = std::filesystem;

// Links every entry of from into to, except the one named skip.
void LinkAll(const fs::path& from, const fs::path& to, const std::string& skip = {}) {
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        if (entry.path().filename() != skip) {
            fs::create_symlink(entry.path(), to / entry.path().filename());
        }
    }
}

} // namespace

FixtureRooms::FixtureRooms() {
    const fs::path assets = engine::Paths::AssetsRoot();
    const fs::path root = m_Folder.Path() / "assets";
    // A new entry made inside a linked folder would land in the real assets, so Resources, Prefab
    // and Room are real folders here and only their contents are links.
    LinkAll(assets, root, "Resources");
    LinkAll(assets / "Resources", root / "Resources", "Prefab");
    LinkAll(assets / "Resources" / "Prefab", root / "Resources" / "Prefab", "Room");
    LinkAll(assets / "Resources" / "Prefab" / "Room", root / "Resources" / "Prefab" / "Room");
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(UPRIGHT_SOURCE_DIR) / "tests/apps/upright-sim/rooms")) {
        // create_symlink throws when the name is taken, so a test room can't share its file name
        // with a shipped one.
        fs::create_symlink(entry.path(), root / "Resources/Prefab/Room" / entry.path().filename());
    }
    engine::Paths::SetAssetsRoot(root);
}

FixtureRooms::~FixtureRooms() {
    // The chain and the root are not members and would outlast this object, so both are set back
    // before m_Folder is destroyed.
    PlayRoomChain({}, 0);
    engine::Paths::SetAssetsRoot({});
}

std::unique_ptr<LevelSession> FixtureRooms::Start(const std::vector<std::string>& rooms, std::string& error) {
    PlayRoomChain(rooms, 0);
    std::unique_ptr<LevelSession> session;
    if (StartLevelSession(0, 0, session, error) == nullptr) {
        return nullptr;
    }
    return session;
}

std::istringstream FixtureRooms::InWorld(const std::vector<std::string>& rooms,
                                         const std::function<std::string(LevelSession&)>& play,
                                         bool takePickup) {
    const auto text = RunForked([&] {
        // Set in the forked copy, so the choice doesn't reach the calling process.
        TakePickupOffers(takePickup);
        FixtureRooms fixture;
        std::string error;
        auto session = fixture.Start(rooms, error);
        // The session is declared after the fixture and so is destroyed first, while the assets
        // root still points at the links.
        return session ? play(*session) : "error " + error;
    });
    return std::istringstream(text.value_or("crashed"));
}

} // namespace upright::sim::test
