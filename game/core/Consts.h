#pragma once

namespace upright {

// Shared preference keys and resource folders.
struct Consts {
    static constexpr const char* MUTE_KEY = "MUTE_KEY";
    static constexpr const char* KEY_BG_MUSIC_ON = "KEY_BG_MUSIC_ON";
    static constexpr const char* CUR_TIMESTAMP_KEY = "CUR_TIMESTAMP_KEY";
    // The stored key keeps its historical spelling: saved games depend on it.
    static constexpr const char* KEY_BEGINNER_GUIDE = "KRY_BEGINNER_GUIDE";
    static constexpr const char* EFFECT_PATH = "Prefabs/Effect/";
};

} // namespace upright
