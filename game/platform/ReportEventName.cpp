/*
 * Holds the table of milestone levels, built on the first call and shared by reference afterwards.
 */
#include "game/platform/ReportEventName.h"

#include "game/gameplay/Config.h"

namespace upright {

const std::map<int, std::string>& ReportEventName::Archive::ReportLevelMap() {
    // Keys are unique: if the boss level equalled 1, 2, 4 or 10, only one of the two names would
    // remain.
    static const std::map<int, std::string> map{
        {1, "LEVEL1_COMPLETE"},
        {2, "LEVELNOAD_COMPLETE"},
        {4, "LEVELSTARTAD_COMPLETE"},
        {10, "LEVEL10_COMPLETE"},
        {Config::BOSS_APPERENCE_LEVEL, "LEVELBOSS_COMPLETE"},
    };
    return map;
}

} // namespace upright
