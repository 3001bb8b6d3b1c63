/*
 * Runs the preferences store against real files in a temporary folder and checks what its public
 * calls return. Many tests write through one store, let it go out of scope, sometimes alter the
 * file's bytes, then open a second store on the same path, so the values must have come from the
 * file. The captured log tells the bad openings apart: a damaged file is replaced, an unwritable
 * one is played from memory, an unopenable one gives defaults. The tests that damage a page depend
 * on where SQLite lays out the table and its index.
 */
#include "engine/platform/PreferencesStore.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/LogCapture.h"
#include "engine/platform/Paths.h"
#include "tests/support/TestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PreferencesStoreTest : public ::testing::Test {
protected:
    fs::path StorePath() const { return m_Temp.Path() / PreferencesStore::FILE_NAME; }
    test::TempDir m_Temp;
    LogCapture m_Log;
};

TEST_F(PreferencesStoreTest, ValuesRoundTripAndSurviveReopening) {
    const std::string unicode = "体力 \xF0\x9F\x8D\xBE with an embedded \0 byte";
    {
        PreferencesStore store(StorePath());
        ASSERT_TRUE(store.IsOpen());
        EXPECT_TRUE(store.SetInt("LEVEL", 42));
        EXPECT_TRUE(store.SetInt("MIN", std::numeric_limits<int>::min()));
        EXPECT_TRUE(store.SetFloat("VOLUME", 0.1f));
        // A whole-valued float must keep its type in the file. Reads of another type give the
        // default, so a 2.0f that came back as the integer 2 would not be readable through
        // GetFloat.
        EXPECT_TRUE(store.SetFloat("WHOLE", 2.0f));
        EXPECT_TRUE(store.SetString("NAME", unicode));
        EXPECT_TRUE(store.SetString("DIGITS", "123"));
        EXPECT_TRUE(store.SetString("EMPTY", ""));
        EXPECT_TRUE(store.SetInt("LEVEL", 43)); // overwrite
    }
    PreferencesStore store(StorePath());
    EXPECT_EQ(store.GetInt("LEVEL"), 43);
    EXPECT_EQ(store.GetInt("MIN"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetFloat("VOLUME"), 0.1f);
    EXPECT_EQ(store.GetFloat("WHOLE"), 2.0f);
    EXPECT_EQ(store.GetString("NAME"), unicode);
    EXPECT_EQ(store.GetString("DIGITS"), "123"); // text that looks like a number stays text
    EXPECT_TRUE(store.HasKey("EMPTY"));
    EXPECT_EQ(store.GetString("EMPTY", "default"), "");
    EXPECT_EQ(store.IntegrityCheck(), "ok");
    EXPECT_TRUE(m_Log.Errors().empty());
}

TEST_F(PreferencesStoreTest, MissingKeysGiveDefaults) {
    PreferencesStore store(StorePath());
    EXPECT_FALSE(store.HasKey("NONE"));
    EXPECT_EQ(store.GetInt("NONE", 7), 7);
    EXPECT_EQ(store.GetFloat("NONE", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("NONE", "fallback"), "fallback");
    EXPECT_EQ(m_Log.Count(LogLevel::Warning), 0); // a missing key is normal, not worth a warning
}

TEST_F(PreferencesStoreTest, ReadingAnotherTypeGivesTheDefaultAndWarns) {
    PreferencesStore store(StorePath());
    store.SetInt("I", 5);
    store.SetFloat("F", 2.5f);
    store.SetString("S", "9");
    // The expected result of each getter on one key. The values -1, -1.0f and "d" are the defaults
    // the loop passes in, so they mark a type mismatch.
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    const Case cases[] = {
        {"I", 5, -1.0f, "d"},
        {"F", -1, 2.5f, "d"},
        {"S", -1, -1.0f, "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store.GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(store.GetString(c.key, "d"), c.asString);
    }
    EXPECT_EQ(m_Log.Count(LogLevel::Warning), 6);
    EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "preference S holds a string, not an int"));

    // Setting another type replaces the value and its type.
    store.SetString("I", "now text");
    EXPECT_EQ(store.GetInt("I", -1), -1);
    EXPECT_EQ(store.GetString("I"), "now text");
}

TEST_F(PreferencesStoreTest, KeysAreDataNotSql) {
    PreferencesStore store(StorePath());
    // Each key would change the meaning of a statement it was pasted into. The first closes the
    // literal after x, which is why HasKey("x") is checked later; the second makes a WHERE clause
    // true for every row; the last holds the LIKE and GLOB wildcards. They must all act as plain
    // bound text.
    const std::string hostile[] = {"x'); DROP TABLE prefs; --", "' OR '1'='1", "key\"with\"quotes", "%_*?"};
    for (const std::string& key : hostile) {
        EXPECT_TRUE(store.SetString(key, key));
    }
    store.SetInt("plain", 1);
    for (const std::string& key : hostile) {
        EXPECT_EQ(store.GetString(key), key);
    }
    EXPECT_FALSE(store.HasKey("x"));
    EXPECT_TRUE(store.DeleteKey("' OR '1'='1"));
    EXPECT_FALSE(store.HasKey("' OR '1'='1"));
    EXPECT_TRUE(store.HasKey("plain")); // the delete matched one key, not every row
    EXPECT_EQ(store.IntegrityCheck(), "ok");
}

TEST_F(PreferencesStoreTest, DeleteKeyAndDeleteAll) {
    PreferencesStore store(StorePath());
    store.SetInt("A", 1);
    store.SetInt("B", 2);
    EXPECT_TRUE(store.DeleteKey("A"));
    EXPECT_TRUE(store.DeleteKey("never-there"));
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_TRUE(store.HasKey("B"));
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("B"));
    store.Save();
    EXPECT_TRUE(store.SetInt("C", 3)); // still usable after a checkpoint
    EXPECT_EQ(store.GetInt("C"), 3);
}

TEST_F(PreferencesStoreTest, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
    const std::string garbage(8192, 'G');
    // The stream is a temporary, closed at the end of this statement, so all 8192 bytes are in the
    // file before the store opens it. They lack SQLite's header, so the file is no database at
    // all.
    std::ofstream(StorePath(), std::ios::binary) << garbage;

    PreferencesStore store(StorePath());
    ASSERT_TRUE(store.IsOpen());
    EXPECT_TRUE(m_Log.Contains(LogLevel::Error, "is damaged"));
    EXPECT_TRUE(store.WasReset()) << "so the game can tell the player";
    EXPECT_TRUE(store.SetInt("A", 1));
    EXPECT_EQ(store.GetInt("A"), 1);

    int asideFiles = 0;
    for (const auto& entry : fs::directory_iterator(m_Temp.Path())) {
        if (entry.path().filename().string().starts_with(std::string(PreferencesStore::FILE_NAME) +
                                                         ".corrupt-")) {
            ++asideFiles;
            std::ifstream in(entry.path(), std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
        }
    }
    EXPECT_EQ(asideFiles, 1);
}

TEST_F(PreferencesStoreTest, ValuesThatStillReadFromADamagedFileAreCarriedOver) {
    {
        PreferencesStore store(StorePath());
        ASSERT_TRUE(store.SetInt("LEVEL", 42));
        ASSERT_TRUE(store.SetFloat("VOLUME", 0.5f));
        ASSERT_TRUE(store.SetString("NAME", "体力"));
    }
    // Page 3 is the key index: wiping it damages the file while the rows themselves still read.
    constexpr std::streamoff PAGE = 4096;
    // SQLite numbers pages from 1, so page 3 covers bytes 8192 to 12287 and the file must hold at
    // least 12288. In a shorter file the write below would add bytes at the end instead of
    // damaging the index.
    ASSERT_GE(fs::file_size(StorePath()), static_cast<std::uintmax_t>(3 * PAGE));
    {
        // Opening with both in and out keeps the existing bytes; out alone would empty the file
        // and leave no rows to carry over.
        std::fstream file(StorePath(), std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(2 * PAGE);
        file << std::string(PAGE, '\xff');
    }

    PreferencesStore store(StorePath());
    ASSERT_TRUE(store.IsOpen());
    EXPECT_TRUE(m_Log.Contains(LogLevel::Error, "is damaged"));
    EXPECT_EQ(store.GetInt("LEVEL"), 42);
    EXPECT_EQ(store.GetFloat("VOLUME"), 0.5f);
    EXPECT_EQ(store.GetString("NAME"), "体力");
    EXPECT_EQ(store.IntegrityCheck(), "ok");
}

TEST_F(PreferencesStoreTest, AKeyIndexThatDisagreesWithTheRowsIsDamageNotAWrongAnswer) {
    {
        PreferencesStore store(StorePath());
        ASSERT_TRUE(store.SetInt("KEY_A", 1));
        ASSERT_TRUE(store.SetInt("KEY_B", 2));
    }
    // Page 3 is the key index. Renaming KEY_A there to KEY_B keeps every page well formed and the index
    // sorted, but the index now sends KEY_B to KEY_A's row and has no KEY_A at all.
    constexpr std::streamoff PAGE = 4096;
    std::string bytes;
    {
        std::ifstream in(StorePath(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GE(bytes.size(), static_cast<std::size_t>(3 * PAGE));
    // The search starts at byte 8192 to pass over the copy of KEY_A in the table's own row, which
    // must stay intact. If the text is not found, npos is also past the limit and the next
    // assertion stops the test.
    const std::size_t at = bytes.find("KEY_A", 2 * PAGE);
    ASSERT_LT(at, static_cast<std::size_t>(3 * PAGE)) << "KEY_A is in the index page";
    // Offset 4 is the last letter, so KEY_A becomes KEY_B with its length unchanged and the record
    // still parses. The index then holds KEY_B twice, and a lookup that trusted it could answer 1
    // for KEY_B instead of 2.
    bytes[at + 4] = 'B';
    std::ofstream(StorePath(), std::ios::binary | std::ios::trunc) << bytes;

    PreferencesStore store(StorePath());
    ASSERT_TRUE(store.IsOpen());
    EXPECT_TRUE(m_Log.Contains(LogLevel::Error, "is damaged")) << "the mismatch is found on open";
    // The rows themselves were sound, so both values come over, each under its own key.
    EXPECT_EQ(store.GetInt("KEY_A", -1), 1);
    EXPECT_EQ(store.GetInt("KEY_B", -1), 2);
    EXPECT_EQ(store.IntegrityCheck(), "ok");
}

TEST_F(PreferencesStoreTest, UnopenableStoreFailsLoudlyAndReturnsDefaults) {
    PreferencesStore store(m_Temp.Path()); // a folder cannot be a database file
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(m_Log.Contains(LogLevel::Error, "cannot open the preferences store"));
    EXPECT_FALSE(store.SetInt("A", 1));
    EXPECT_TRUE(m_Log.Contains(LogLevel::Error, "cannot store preference A"));
    // The refused set left nothing in memory either, so the caller's default comes back. A store
    // that is open but unwritable differs: there SetInt succeeds and the value lasts for the run.
    EXPECT_EQ(store.GetInt("A", 9), 9);
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_FALSE(store.DeleteAll());
}

// Runs the check in a child process that cannot write the folder (root writes anywhere, so a root run
// becomes nobody there); the child's exit status is the number of failed expectations.
int InFolderThatCannotBeWritten(const fs::path& folder, const std::function<int()>& check) {
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    for (const auto& entry : fs::directory_iterator(folder)) {
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    // SQLite puts its journal files beside the database, so the folder has to refuse new files as
    // well as the database refusing writes.
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && setuid(65534) != 0) {
            _exit(100);
        }
        // _exit skips destructors and exit handlers, so the child does not tear down the fixture
        // it shares by copy with the parent. An exit status keeps 8 bits, so the count must stay
        // below 100 to be told from the special codes.
        _exit(check());
    }
    int status = 0;
    waitpid(child, &status, 0);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    // A child ended by a signal has no exit status of its own, so it is reported as 101, apart
    // from any count.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

TEST_F(PreferencesStoreTest, AStoreInAFolderThatCannotBeWrittenIsReadAndPlayedInMemory) {
    {
        PreferencesStore store(StorePath());
        ASSERT_TRUE(store.SetInt("LEVEL", 42));
        ASSERT_TRUE(store.SetString("NAME", "体力"));
    }
    const auto before = fs::file_size(StorePath());
    const int failures = InFolderThatCannotBeWritten(m_Temp.Path(), [&] {
        PreferencesStore store(StorePath());
        // A GoogleTest failure recorded in a forked child would not reach the parent's results. So
        // each check adds 1 when it fails, and the sum travels back as the exit status. m_Log here
        // is the child's copy.
        int failed = 0;
        failed += !store.IsOpen();             // the save is read...
        failed += store.IsWritable();          // ...and known to be unsaveable
        failed += store.GetInt("LEVEL") != 42; // what the player had
        failed += store.GetString("NAME") != "体力";
        failed += !store.SetInt("LEVEL", 43);  // play goes on
        failed += store.GetInt("LEVEL") != 43; // and keeps this run's values
        failed += !m_Log.Contains(LogLevel::Error, "cannot write the preferences store");
        failed += m_Log.Contains(LogLevel::Error, "is damaged"); // never taken for damage and reset
        return failed;
    });
    EXPECT_EQ(failures, 0) << "the child's failed checks (100+: it could not run)";
    PreferencesStore store(StorePath());
    EXPECT_TRUE(store.IsWritable());
    EXPECT_FALSE(store.WasReset());
    EXPECT_EQ(store.GetInt("LEVEL"), 42) << "nothing of the read-only run reached the file";
    EXPECT_GE(fs::file_size(StorePath()), before);
    int asideFiles = 0;
    for (const auto& entry : fs::directory_iterator(m_Temp.Path())) {
        asideFiles += entry.path().filename().string().find(".corrupt-") != std::string::npos;
    }
    EXPECT_EQ(asideFiles, 0) << "a readable save is never moved aside";
}

TEST_F(PreferencesStoreTest, DefaultStoreLivesInThePersistentDataFolder) {
    Paths::SetPersistentDataPath(m_Temp.Path() / "data");
    // The default store is shared by the whole process. Dropping it after the path is set makes
    // the next Default() call open one in the new folder.
    PreferencesStore::ResetDefault();
    EXPECT_TRUE(PreferencesStore::Default().SetInt("VIT", 300));
    EXPECT_EQ(PreferencesStore::Default().FilePath(), m_Temp.Path() / "data" / PreferencesStore::FILE_NAME);
    EXPECT_TRUE(fs::exists(m_Temp.Path() / "data" / PreferencesStore::FILE_NAME));

    PreferencesStore::ResetDefault();
    EXPECT_EQ(PreferencesStore::Default().GetInt("VIT"), 300);
    // Leave no default store open on this test's temporary folder, or later tests in the same
    // process would go on using it.
    PreferencesStore::ResetDefault();
    Paths::ResetSettings();
}

} // namespace
} // namespace engine
