#include "game/platform/ReportEventName.h"

namespace upright {
namespace {
// The level the boss first appears on; the level builder's Config::BOSS_APPERENCE_LEVEL holds the same
// value once it exists, and this constant should then read it from there.
constexpr int BOSS_APPERENCE_LEVEL = 19;
} // namespace

const std::map<int, std::string>& ReportEventName::Archive::ReportLevelMap() {
    static const std::map<int, std::string> map{
        {1, "LEVEL1_COMPLETE"},
        {2, "LEVELNOAD_COMPLETE"},
        {4, "LEVELSTARTAD_COMPLETE"},
        {10, "LEVEL10_COMPLETE"},
        {BOSS_APPERENCE_LEVEL, "LEVELBOSS_COMPLETE"},
    };
    return map;
}

} // namespace upright
