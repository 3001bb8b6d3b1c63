#pragma once

namespace upright {

// Level lookups over the level and room-list tables.
class GameUtility {
public:
    // The level-position key of the level's room list; 0 when the level or its room list is missing.
    static int GetPosByLevel(int level);
    // The nominal length of the level's room list; 0 when the level or its room list is missing.
    static float GetRoomLength(int level);
};

} // namespace upright
