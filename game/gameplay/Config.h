/*
 * Gathers tuning numbers, resource path prefixes, animation names and event-like text keys as
 * compile-time constants of a struct that holds no state. The two maps are reached through static
 * functions instead, because they are built at run time in the source file. GameUtility picks
 * among the revive constants and LevelControl takes level placements from here.
 */
#pragma once
#include <array>
#include <map>
#include <string_view>

#include "game/gameplay/LevelPosition.h"

namespace upright {

// The game's constants, in one place so tuning never hunts through code.
struct Config {
    // A level position key, not a level number: it is compared with the levelPos of a room list
    // and must exist in LevelPosConfig.
    static constexpr int BOSS_POS = 10;
    static constexpr int BOSS_APPERENCE_LEVEL = 19;
    static constexpr int BOSS_APPERENCE_INTERVAL = 20;

    static constexpr int VIT_LIMIT_START = 300;
    static constexpr int VIT_ADD_DURATION = 360;
    static constexpr int VIT_ADD_PER_WIN = 3;
    static constexpr int VIT_ADD_PER_DURATION = 5;
    static constexpr int VIT_ADD_PER_AD = 30;
    static constexpr int VIT_COST_PER_LEVEL = 3;

    static constexpr float REVIVE_COUNTDOWN = 6.0f;
    static constexpr float NORMAL_LEVEL_SKIP_THRESHOLD = 0.5f;
    static constexpr float BOSS_LEVEL_SKIP_THRESHOLD = 0.5f;
    static constexpr float BTN_DELAY_DURATION = 0.2f;
    static constexpr float DELAY_SHOW_CAPTURE_BTN = 1.0f;
    // GameUtility::AddedReviveAtStart returns this or the boss value below, depending on
    // GameManager::IsBossLevel.
    static constexpr int NORMAL_START_FREE_RAWARD_REVIVE = 3;
    static constexpr int BOSS_START_FREE_RAWARD_REVIVE = 3;
    // The same choice between normal and boss level, made by GameUtility::AddedReviveAtContinue.
    static constexpr int NORMAL_CONTINUE_FREE_RAWARD_REVIVE = 2;
    static constexpr int BOSS_CONTINUE_FREE_RAWARD_REVIVE = 2;
    // Inclusive limit on a room list's roomLength: 94 prompts the offer and 93.9 does not, unless
    // the level stands at BOSS_POS.
    static constexpr float PROMPT_FREE_AWARD_LENGTH = 94.0f;
    static constexpr float LEVEL_WIND_AD_TIP_DURATION = 3.0f;
    static constexpr float AVATAR_DIAGUAGE_CHANGE_DURQATION_MIN = 30.0f;
    static constexpr float AVATAR_DIAGUAGE_CHANGE_DURQATION_MAX = 120.0f;
    static constexpr float GENERATE_AI_DURATION = 1.6f;
    static constexpr float TRIPLE_JUMP_DURATION = 60.0f;
    static constexpr int TRIPLE_JUMP = 3;
    static constexpr int NORMAL_FLIP_LIMIT = 2;
    static constexpr float PAUSE_DURATION = 3.0f;
    static constexpr int HIDE_SKIP_BTN_LEVEL = 5;

    // The closing slash is part of each path here, so a resource name can be appended directly.
    static constexpr const char* PROP_PATH = "Prefab/Prop/";
    static constexpr const char* AVATAR_CTRL_PATH = "Avatar/";
    static constexpr const char* CHARACTER_PATH = "Prefab/Characters/";
    static constexpr const char* CHARACTER_ANI_CTRL_PATH = "AnimatorController/";

    // The size is written out: an extra name fails to compile, but removing one without lowering
    // 25 leaves an empty view at the end.
    static constexpr std::array<std::string_view, 25> AllAvatar = {
        "Characcter3",      "Characcter3 (1)", "Characcter3 (2)",  "Characcter3 (3)",  "Characcter4",
        "Characcter4 (1)",  "Characcter4 (2)", "Characcter4 (3)",  "Characcter6",      "Characcter6 (1)",
        "Characcter6 (2)",  "Characcter6 (3)", "Characcter10",     "Characcter10 (1)", "Characcter10 (2)",
        "Characcter10 (3)", "Characcter11",    "Characcter11 (1)", "Characcter11 (2)", "Characcter11 (3)",
        "Characcter1",      "Characcter2",     "Characcter5",      "Characcter8",      "Characcter9"};
    // Each of these names has a key in AniSpeedMap; a name added here needs a speed there too.
    static constexpr std::array<std::string_view, 5> WalkAniCtl = {"Walk_Normal", "Run_Happy", "Run_Jogging",
                                                                   "Run_Sprint", "Walk_Sad"};
    // Playback speed of each walk animation, so feet match the walking speed.
    static const std::map<std::string_view, float>& AniSpeedMap();

    static constexpr const char* BANNER = "banner";
    static constexpr const char* LEVEL_WIN = "level_win";
    static constexpr const char* SKIP_LEVEL = "skip_level";
    static constexpr const char* GET_VIT = "get_vit";
    static constexpr const char* START_FREE_REWARD = "start_free_reward";
    static constexpr const char* CONTINUE_FREE_REWARD = "continue_free_reward";
    static constexpr const char* TRIPLE_JUMP_REWARD = "triple_jump_reward";
    // Differs from BANNER above only in case, so the two are not equal when compared as text.
    static constexpr const char* AD_BANNER = "BANNER";

    // World placement of each level position key.
    static const std::map<int, LevelPosition>& LevelPosConfig();
};

} // namespace upright
