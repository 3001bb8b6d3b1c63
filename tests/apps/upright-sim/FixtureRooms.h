#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/upright-sim/LevelSession.h"
#include "apps/upright-sim/ScratchFolder.h"

namespace upright::sim::test {

// The game's assets with the small test rooms of tests/apps/upright-sim/rooms added under Prefab/Room/ (one
// prop each), as a folder of links; the assets root points at it while this lives.
class FixtureRooms {
public:
    FixtureRooms();
    ~FixtureRooms();

    // A fresh world playing the rooms as a level (level 0's number), started; null with the error.
    std::unique_ptr<LevelSession> Start(const std::vector<std::string>& rooms, std::string& error);

    // Plays the rooms in a copy of this process (a world boots once per process) and reads what play
    // answers: "error ..." when the level could not start, "crashed" when the copy died.
    static std::istringstream InWorld(const std::vector<std::string>& rooms,
                                      const std::function<std::string(LevelSession&)>& play,
                                      bool takePickup = false);

private:
    ScratchFolder m_Folder;
};

} // namespace upright::sim::test
