// Reads come from the store's copy in memory: after every kind of write that copy must say exactly what
// the file says to a store opened afresh, and it must not need the file to answer.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/platform/PreferencesStore.h"
#include "tests/support/TestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> KEYS = {"LEVEL", "VOLUME", "NAME", "GONE"};

// Everything a reader can learn about a key.
std::string Describe(PreferencesStore& store, const std::string& key) {
    return std::to_string(store.HasKey(key)) + "/" + std::to_string(store.GetInt(key, -1)) + "/" +
           std::to_string(store.GetFloat(key, -1.0f)) + "/" + store.GetString(key, "-");
}

class PreferencesMemory : public ::testing::Test {
protected:
    fs::path StorePath() const { return m_Temp.Path() / PreferencesStore::FILE_NAME; }
    test::TempDir m_Temp;
    LogCapture m_Log;
};

TEST_F(PreferencesMemory, AnswersAsTheFileDoesAfterEveryKindOfWrite) {
    struct Step {
        const char* what;
        std::function<bool(PreferencesStore&)> write;
    };
    const std::vector<Step> steps = {
        {"an int", [](PreferencesStore& s) { return s.SetInt("LEVEL", 7); }},
        {"a float", [](PreferencesStore& s) { return s.SetFloat("VOLUME", 0.3f); }},
        {"a string with a zero byte",
         [](PreferencesStore& s) { return s.SetString("NAME", std::string("a\0b", 3)); }},
        {"an overwrite", [](PreferencesStore& s) { return s.SetInt("LEVEL", 8); }},
        {"another type over a key", [](PreferencesStore& s) { return s.SetString("LEVEL", "eight"); }},
        {"a key set then deleted",
         [](PreferencesStore& s) { return s.SetInt("GONE", 1) && s.DeleteKey("GONE"); }},
        {"a missing key deleted", [](PreferencesStore& s) { return s.DeleteKey("NEVER"); }},
        {"everything deleted", [](PreferencesStore& s) { return s.DeleteAll(); }},
        {"a value after deleting all", [](PreferencesStore& s) { return s.SetFloat("VOLUME", 1.0f); }},
    };
    PreferencesStore store(StorePath());
    ASSERT_TRUE(store.IsOpen());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(step.write(store));
        PreferencesStore reopened(StorePath());
        for (const std::string& key : KEYS) {
            EXPECT_EQ(Describe(store, key), Describe(reopened, key)) << "key " << key;
        }
    }
    EXPECT_TRUE(m_Log.Errors().empty());
}

TEST_F(PreferencesMemory, ReadsNeedNotReachTheFile) {
    PreferencesStore store(StorePath());
    ASSERT_TRUE(store.SetInt("LEVEL", 12));
    ASSERT_TRUE(store.SetString("NAME", "bottle"));
    // Scribble over the file under the open store: a read that went to SQLite would now fail or differ.
    {
        std::ofstream scribble(StorePath(), std::ios::binary | std::ios::in);
        scribble << std::string(4096, 'x');
    }
    EXPECT_EQ(store.GetInt("LEVEL"), 12);
    EXPECT_EQ(store.GetString("NAME"), "bottle");
    EXPECT_FALSE(store.HasKey("MISSING"));
    EXPECT_TRUE(m_Log.Errors().empty()) << "a read touched the damaged file";
}

} // namespace
} // namespace engine
