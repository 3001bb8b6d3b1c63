// The tables the game ships: they load, and hold what the code asks of them.
#include <fmt/args.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "game/data/CharacterText.h"
#include "game/data/TableLoader.h"
#include "game/data/Txt.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/RandomRoom.h"

namespace upright {
namespace {

TEST(ShippedTables, TxtCoversEveryTextIdInEveryShownLanguage) {
    const auto table = TableLoader<int, Txt>::GetTable();
    // Stops at a missing id, because the at() calls below would throw for it. The list is kept by
    // hand, so an id that is not in it goes unchecked.
    for (int id : {1, 2, 4, 6, 7, 8, 14, 15, 22, 24, 26, 29, 30, 31, 34, 35, 36, 37, 38}) {
        ASSERT_TRUE(table.contains(id)) << "text " << id;
    }
    // These texts show a value. A translation without {0} would still format without error and
    // silently leave the value out, so the placeholder is looked for in each language.
    for (int id : {15, 26, 29, 30, 31, 34, 36}) {
        for (const std::string* text :
             {&table.at(id)->txt, &table.at(id)->traditional, &table.at(id)->english}) {
            EXPECT_NE(text->find("{0}"), std::string::npos)
                << "text " << id << " takes an argument: " << *text;
        }
    }
    for (const auto& [id, row] : table) {
        for (const std::string* text : {&row->txt, &row->traditional, &row->english}) {
            EXPECT_FALSE(text->empty()) << "text " << id;
            fmt::dynamic_format_arg_store<fmt::format_context> args;
            // One integer is all the texts may use. A stray brace or a {1} makes vformat throw,
            // while a text without a placeholder passes, since unused arguments are ignored.
            args.push_back(1);
            EXPECT_NO_THROW((void)fmt::vformat(*text, args))
                << "text " << id << " is not a valid format: " << *text;
        }
    }
}

TEST(ShippedTables, CharacterLinesRunFromOneWithoutGaps) {
    const auto table = TableLoader<int, CharacterText>::GetTable();
    ASSERT_GE(table.size(), 40u);
    int expected = 1;
    for (const auto& [id, row] : table) {
        // Relies on the table being walked in key order. With ids 1, 2, 4 the third step compares
        // 4 with 3 and fails.
        EXPECT_EQ(id, expected++);
        EXPECT_FALSE(row->txt.empty());
        EXPECT_FALSE(row->traditional.empty());
        EXPECT_FALSE(row->english.empty());
    }
}

TEST(ShippedTables, EveryLevelNamesAnExistingRoomList) {
    engine::LogCapture log;
    const auto levels = TableLoader<int, Level>::GetTable();
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.begin()->first, 0);
    // Keys are unique, so starting at 0 and ending at n-1 leaves no room for a gap: levels 0, 1, 3
    // would compare 4 with a size of 3.
    EXPECT_EQ(levels.rbegin()->first + 1, static_cast<int>(levels.size())) << "levels are numbered 0..n-1";
    for (const auto& [level, row] : levels) {
        const auto rooms = TableLoader<int, RandomRoom>::GetItem(row->room);
        ASSERT_NE(rooms, nullptr) << "level " << level;
        EXPECT_FALSE(rooms->roomList.empty()) << "level " << level;
    }
    // GetItem logs each key it can't find, so a clean log backs up the null checks above.
    EXPECT_TRUE(log.Errors().empty());
}

} // namespace
} // namespace upright
