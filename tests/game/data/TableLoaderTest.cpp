/*
 * Follows table data from a CSV file on disk to typed rows. Each fixture test writes its file
 * under a temporary assets root, marks the cached tables dirty and reads them back through
 * GetTable or GetItem. The loader keeps its tables in static state per key and row type, so rows
 * from one test would leak into the next without SetDataDirty. The row type RandomRoom is tested
 * directly, without a file, and a composite key shows that keys need not be integers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/LogCapture.h"
#include "engine/platform/Paths.h"
#include "game/data/CsvField.h"
#include "game/data/HeroLevelConfigKey.h"
#include "game/data/TableLoader.h"
#include "game/data/Txt.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/RandomRoom.h"
#include "tests/support/TestSupport.h"

namespace upright {
namespace {

using TxtTable = TableLoader<int, Txt>;
using LevelTable = TableLoader<int, Level>;

const std::string HEADERS = "id,txt,traditional,english,vietnamese,thai,japanese\n"
                            "int,string,string,string,string,string,string\n"
                            "a,b,c,d,e,f,g\n"
                            "h,i,j,k,l,m,n\n";

// Points the streaming-assets folder at a temp folder whose Table/ the test writes.
class TableLoaderTest : public ::testing::Test {
protected:
    TableLoaderTest() {
        std::filesystem::create_directories(dir.Path() / "StreamingAssets" / "Table");
        engine::Paths::SetAssetsRoot(dir.Path());
    }
    // The folder is about to go and the cache outlives the test, so both tables are marked dirty
    // to make later users load afresh.
    ~TableLoaderTest() override {
        engine::Paths::ResetSettings();
        TxtTable::SetDataDirty(true);
        LevelTable::SetDataDirty(true);
    }
    void Write(const std::string& table, const std::string& text) {
        // Binary mode keeps \r\n and the byte order mark as written. The stream is a temporary,
        // closed at the end of the statement, so the file is complete before anything reads it.
        std::ofstream(dir.Path() / "StreamingAssets" / "Table" / (table + ".csv"), std::ios::binary) << text;
        TxtTable::SetDataDirty(true);
        LevelTable::SetDataDirty(true);
    }

    engine::test::TempDir dir;
    engine::LogCapture log;
};

TEST_F(TableLoaderTest, ReadsRowsAfterFourHeaderRecords) {
    Write("Txt",
          "\xEF\xBB\xBF" + HEADERS + "7,确定,確定,OK,ok-vi,ok-th,ok-ja\n8,取消,取消,Cancel,c,c,c,extra\n");
    const auto table = TxtTable::GetTable();
    ASSERT_EQ(table.size(), 2u);
    const auto ok = TxtTable::GetItem(7);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->txt, "确定");
    EXPECT_EQ(ok->traditional, "確定");
    EXPECT_EQ(ok->english, "OK");
    EXPECT_EQ(ok->japanese, "ok-ja");
    EXPECT_EQ(TxtTable::GetItem(8)->english, "Cancel") << "fields past the seventh are ignored";
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(TableLoaderTest, QuotedFieldKeepsCommasQuotesAndLineBreaks) {
    Write("Txt", HEADERS + "3,\"one, \"\"two\"\"\nthree\",t,e,v,th,j\n");
    EXPECT_EQ(TxtTable::GetItem(3)->txt, "one, \"two\"\nthree");
}

TEST_F(TableLoaderTest, BlankLinesDoNotCountAsHeaders) {
    // Three blank lines stand before the headers and one after them. If they counted, header
    // records would be taken for rows.
    Write("Txt", "\n\n\r\n" + HEADERS + "\n5,a,b,c,d,e,f\n\n");
    const auto table = TxtTable::GetTable();
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table.begin()->first, 5);
}

TEST_F(TableLoaderTest, ShortFileGivesEmptyTableAndMissingKeysAreLogged) {
    // The three texts are an empty file, the first two header records alone, and all four with no
    // row after them.
    for (const std::string& text : {std::string(), HEADERS.substr(0, HEADERS.find("a,b")), HEADERS}) {
        Write("Txt", text);
        // Each round must log exactly one error, from GetItem; an empty table by itself logs
        // nothing.
        log.Clear();
        EXPECT_TRUE(TxtTable::GetTable().empty());
        EXPECT_EQ(TxtTable::GetItem(1), nullptr);
        EXPECT_EQ(log.Texts(engine::LogLevel::Error),
                  std::vector<std::string>{"get table item from \"Txt\" error: key \"1\" do not exist"});
    }
}

TEST_F(TableLoaderTest, NonNumericKeyIsStoredUnderZero) {
    Write("Txt", HEADERS + "abc,x,y,z,v,t,j\n");
    // A key that can't be read as a number becomes 0, and the row is kept and not dropped.
    ASSERT_NE(TxtTable::GetItem(0), nullptr);
    EXPECT_EQ(TxtTable::GetItem(0)->txt, "x");
}

TEST_F(TableLoaderTest, GetTableReturnsACopy) {
    Write("Txt", HEADERS + "1,a,b,c,d,e,f\n");
    auto copy = TxtTable::GetTable();
    copy.clear();
    EXPECT_EQ(TxtTable::GetTable().size(), 1u);
}

struct BadTable {
    const char* name;
    std::string rows;
    const char* fragment;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TableLoaderBadFile : public TableLoaderTest, public ::testing::WithParamInterface<BadTable> {};

// A bad file fails every access, caches nothing, and loads once it is fixed.
TEST_P(TableLoaderBadFile, FailsEveryAccessUntilFixed) {
    Write("Txt", HEADERS + GetParam().rows);
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Caught by hand, because the message has to be checked as well as the type. The second
        // attempt shows that a failure is not remembered as an empty table.
        try {
            TxtTable::GetTable();
            FAIL() << "the load should fail";
        } catch (const TableError& error) {
            EXPECT_NE(std::string(error.what()).find(GetParam().fragment), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(TxtTable::GetItem(1), TableError);

    // Written without the Write helper, which would mark the table dirty. The load below succeeds
    // only because the failed ones left nothing cached.
    std::ofstream(dir.Path() / "StreamingAssets" / "Table" / "Txt.csv", std::ios::binary)
        << HEADERS << "1,a,b,c,d,e,f\n";
    EXPECT_EQ(TxtTable::GetTable().size(), 1u) << "a failed load is not cached";
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TableLoaderBadFile,
    ::testing::Values(BadTable{"DuplicateKey", "1,a,b,c,d,e,f\n2,a,b,c,d,e,f\n1,x,y,z,v,t,j\n",
                               "Table/Txt.csv line 7: duplicate key \"1\""},
                      BadTable{"TooFewFields", "1,a,b,c,d,e,f\n2,a,b\n",
                               "line 6: a Txt record needs 7 fields, this one has 3"},
                      BadTable{"MalformedCsv", "1,\"never closed,b,c,d,e,f\n", "malformed CSV on line 5"}),
    [](const ::testing::TestParamInfo<BadTable>& info) { return std::string(info.param.name); });

TEST_F(TableLoaderTest, MissingFileIsLoggedAndFails) {
    // This test has written no file, and remove simply returns false when there is nothing to
    // delete.
    std::filesystem::remove(dir.Path() / "StreamingAssets" / "Table" / "Txt.csv");
    TxtTable::SetDataDirty(true);
    EXPECT_THROW(TxtTable::GetTable(), TableError);
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    // rfind with position 0 tests for a prefix, so the rest of the message is left open.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error)[0].rfind("Load csv :Txt fail ", 0), 0u)
        << log.Texts(engine::LogLevel::Error)[0];
}

TEST_F(TableLoaderTest, LevelRowZeroAndUnparsableCells) {
    Write("Level", "level,room\nint,int\nx,y\nz,w\n0,3\n1,oops\n");
    // Zero is an ordinary key here, not a sign for a missing one.
    ASSERT_NE(LevelTable::GetItem(0), nullptr);
    EXPECT_EQ(LevelTable::GetItem(0)->room, 3);
    // The cell "oops" reads as 0, so a caller can't tell it from a real 0.
    EXPECT_EQ(LevelTable::GetItem(1)->room, 0);
}

TEST(RandomRoomRow, SplitsRoomListAndReadsNumbers) {
    RandomRoom row;
    const auto [key, self] = row.InitWithCsv2KVP({"4", "Room_A;Room_B;Room_A", "10", "94.5"});
    EXPECT_EQ(key, 4);
    // The row fills itself and returns its own address beside the key.
    EXPECT_EQ(self, &row);
    EXPECT_EQ(row.roomList, (std::vector<std::string>{"Room_A", "Room_B", "Room_A"}));
    EXPECT_EQ(row.levelPos, 10);
    EXPECT_FLOAT_EQ(row.roomLength, 94.5f);

    RandomRoom empty;
    // An empty cell must give an empty list, not a list with one empty name; cells without a
    // number give 0.
    empty.InitWithCsv2KVP({"5", "", "x", ""});
    EXPECT_TRUE(empty.roomList.empty());
    EXPECT_EQ(empty.levelPos, 0);
    EXPECT_EQ(empty.roomLength, 0.0f);
}

} // namespace
} // namespace upright

namespace upright {
namespace {

// A row keyed by hero and level, to show the loader takes composite keys.
struct HeroLevelRow : ITableItem<HeroLevelConfigKey, HeroLevelRow> {
    // Names both the CSV file and the table in error messages.
    static constexpr const char* TABLE_NAME = "HeroLevel";
    HeroLevelConfigKey key;
    int power = 0;
    std::pair<HeroLevelConfigKey, HeroLevelRow*>
    InitWithCsv2KVP(const std::vector<std::string>& csv) override {
        // Key and value are both read with at(), which throws std::out_of_range when a record is
        // too short.
        key = HeroLevelConfigKey(CsvInt(csv.at(0)), CsvInt(csv.at(1)));
        power = CsvInt(csv.at(2));
        return {key, this};
    }
};

TEST_F(TableLoaderTest, CompositeKeys) {
    Write("HeroLevel", "h\nh\nh\nh\n1,1,10\n1,2,20\n2,1,30\n");
    using Heroes = TableLoader<HeroLevelConfigKey, HeroLevelRow>;
    // Write marks only the Txt and Level tables dirty, so this one has to do it itself.
    Heroes::SetDataDirty(true);
    EXPECT_EQ(Heroes::GetItem({1, 2})->power, 20);
    EXPECT_EQ(Heroes::GetItem({3, 3}), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "get table item from \"HeroLevel\" error: key \"(3, 3)\" do not exist"));

    // Both values fit hero times 1000000 plus level times 10000: 1000000 + 20000 = 1020000. For
    // hero 3000 the sum 3000000000 is past the int32 maximum and wraps to -1294967296.
    EXPECT_EQ(HeroLevelConfigKey(1, 2).Hash(), 1020000);
    EXPECT_EQ(HeroLevelConfigKey(3000, 0).Hash(), static_cast<std::int32_t>(3000000000u))
        << "wraps like int32";
    EXPECT_EQ(std::hash<HeroLevelConfigKey>{}({1, 2}), std::hash<HeroLevelConfigKey>{}({1, 2}));
    // The order of the two numbers matters: hero 1 at level 2 is not hero 2 at level 1.
    EXPECT_NE(HeroLevelConfigKey(1, 2), HeroLevelConfigKey(2, 1));
}

} // namespace
} // namespace upright
