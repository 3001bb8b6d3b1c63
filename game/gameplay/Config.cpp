/*
 * Holds the two lookup tables of Config that are maps and so cannot be compile-time constants:
 * playback speeds by animation name and world placements by level position key. Each is built on
 * the first call and handed out by const reference.
 */
#include "game/gameplay/Config.h"

namespace upright {

const std::map<std::string_view, float>& Config::AniSpeedMap() {
    // The keys are views of string literals, which live as long as the program.
    static const std::map<std::string_view, float> speeds = {{"Walk_Normal", 1.2f},
                                                             {"Run_Happy", 1.6f},
                                                             {"Run_Jogging", 1.8f},
                                                             {"Run_Sprint", 3.1f},
                                                             {"Walk_Sad", 0.8f}};
    return speeds;
}

const std::map<int, LevelPosition>& Config::LevelPosConfig() {
    using engine::Vector3;
    // LevelControl::SetCurLevel looks up a room list's levelPos here; for a key outside 0 to 10 it
    // logs an error and uses a default LevelPosition. Key 10 is Config::BOSS_POS, so the two must
    // change together.
    static const std::map<int, LevelPosition> positions = {
        {0, {Vector3(-30, 0, 143), Vector3(82, 4, 134), Vector3(0, 3.5f, 134)}},
        {1, {Vector3(-95, 0, 69.5f), Vector3(38, 4, 60), Vector3(-68, 3.5f, 60)}},
        {2, {Vector3(22, 0, 143), Vector3(144, 4, 134), Vector3(0, 3.5f, 134)}},
        {3, {Vector3(-30, 0, 103), Vector3(144, 4, 90), Vector3(0, 3.5f, 93)}},
        {4, {Vector3(-95, 0, 69.5f), Vector3(38, 4, 60), Vector3(-68, 3.5f, 60)}},
        {5, {Vector3(-30, 0, 38), Vector3(130, 4, 28), Vector3(0, 3.5f, 28)}},
        {6, {Vector3(-124, 0, -140), Vector3(10, 4, -150), Vector3(-94, 3.5f, -150)}},
        {7, {Vector3(-90, 0, -71), Vector3(104, 4, -81), Vector3(-60, 3.5f, -81)}},
        {8, {Vector3(-100, 0, -115), Vector3(10, 4, -121), Vector3(-70, 3.5f, -125)}},
        {9, {Vector3(-125, 0, -153), Vector3(9, 4, -153), Vector3(-95, 3.5f, -163)}},
        {10, {Vector3(-160, 0, -1), Vector3(193, 4, -11), Vector3(-130, 3.5f, -11)}},
    };
    return positions;
}

} // namespace upright
