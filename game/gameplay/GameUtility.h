#pragma once
#include <array>
#include <string>
#include <string_view>

namespace upright {

// Level lookups over the level and room-list tables, and the game's small rules.
class GameUtility {
public:
    // Application ids of the overseas editions (seven-digit texts, compared as text).
    static constexpr std::array<std::string_view, 4> OVERSEA_APP_IDS = {"1000001", "1000002", "1000003",
                                                                        "1000004"};

    // The level-position key of the level's room list; 0 when the level or its room list is missing.
    static int GetPosByLevel(int level);
    // The nominal length of the level's room list; 0 when the level or its room list is missing.
    static float GetRoomLength(int level);

    // Free revives granted when a level starts after the start video.
    static int AddedReviveAtStart();
    // Free revives granted on the continue screen after its video.
    static int AddedReviveAtContinue();
    // Whether the menu and the lose screen offer the video for extra free revives: a long or boss level.
    static bool ShouldTipStartFreeAwardAd();
    static bool ShouldIgnoreAD() { return false; }
    // An overseas edition, or iOS with a system language other than simplified Chinese.
    static bool IsOversea();

    // A random line of the character line table in the current language: ids 1 to n - 1 of its n rows
    // (the row count is read once). Empty, logged, when the table cannot be read or lacks the id.
    static std::string GetCharacterRandomText();
    // Reads the row count again on the next line (tests that write their own table).
    static void ResetCharacterTextForTests();
};

} // namespace upright
