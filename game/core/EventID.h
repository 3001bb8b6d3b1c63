#pragma once

namespace upright {

// Names of the game's events; each value is its constant's name.
struct EventID {
    static constexpr const char* EVENT_LANGUAGE_CHANGE = "EVENT_LANGUAGE_CHANGE";
    static constexpr const char* EVENT_PRESS_UI = "EVENT_PRESS_UI";
    static constexpr const char* EVENT_RELEASE_UI = "EVENT_RELEASE_UI";
    static constexpr const char* EVENT_CLICK_UI = "EVENT_CLICK_UI";
    static constexpr const char* GAME_OVER = "GAME_OVER";
    static constexpr const char* REVIVE = "REVIVE";
    static constexpr const char* EVENT_VIT_CHANGE = "EVENT_VIT_CHANGE";
    static constexpr const char* EVENT_START_LEVEL = "EVENT_START_LEVEL";
    static constexpr const char* EVENT_LEVEL_WIN = "EVENT_LEVEL_WIN";
    static constexpr const char* ON_GET_TRIPLE_JUMP_REWARD = "ON_GET_TRIPLE_JUMP_REWARD";
    static constexpr const char* ON_GET_TRIPLE_JUMP_REWARD_FAIL = "ON_GET_TRIPLE_JUMP_REWARD_FAIL";
    static constexpr const char* BUILD_LEVEL_DONE = "BUILD_LEVEL_DONE";
    static constexpr const char* BOTTLE_SETUP_DONE = "BOTTLE_SETUP_DONE";
    static constexpr const char* EVENT_AFTER_LEVEL_WIN_AD = "EVENT_AFTER_LEVEL_WIN_AD";
    static constexpr const char* CANCEL_TRIPLE_JUMP_REWARD = "CANCEL_TRIPLE_JUMP_REWARD";
    // The bottle came down from a flight onto a top; carries the kicks of that flight (int).
    static constexpr const char* EVENT_BOTTLE_LAND = "EVENT_BOTTLE_LAND";
};

} // namespace upright
