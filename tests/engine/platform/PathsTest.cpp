/*
 * Checks the order in which Paths looks for its directories: an explicit setting wins over the
 * environment, which wins over a default or a configuration file. Most tests add sources from the
 * weakest to the strongest, so each expectation shows the new one taking over. Settings and
 * environment variables are shared by the whole process, so PathsTest resets the first around each
 * test and ScopedEnv restores the second.
 */
#include "engine/platform/Paths.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "tests/support/TestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets or unsets an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
public:
    // The old value is copied, because the pointer from getenv may stop being valid once the
    // variable changes. A variable that was not set leaves m_Old empty, so it is unset again later
    // rather than set to an empty string.
    ScopedEnv(const char* name, std::optional<std::string> value) : m_Name(name) {
        if (const char* old = std::getenv(name)) {
            m_Old = old;
        }
        Apply(value);
    }
    ~ScopedEnv() { Apply(m_Old); }
    // A copy would restore the variable a second time, perhaps while the first still needs its
    // value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(m_Name, value->c_str(), 1);
        } else {
            unsetenv(m_Name);
        }
    }
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* m_Name;
    std::optional<std::string> m_Old;
};

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override { Paths::ResetSettings(); }
    void TearDown() override { Paths::ResetSettings(); }
    test::TempDir m_Temp;
};

TEST_F(PathsTest, AssetsRootPrefersSettingThenEnvironmentThenBuildLayout) {
    ScopedEnv env("UPRIGHT_ASSETS", m_Temp.Path() / "from-env");
    EXPECT_EQ(Paths::AssetsRoot(), m_Temp.Path() / "from-env");

    Paths::SetAssetsRoot(m_Temp.Path() / "from-setting");
    EXPECT_EQ(Paths::AssetsRoot(), m_Temp.Path() / "from-setting");
    EXPECT_EQ(Paths::ResourcesPath(), m_Temp.Path() / "from-setting" / "Resources");
    EXPECT_EQ(Paths::StreamingAssetsPath(), m_Temp.Path() / "from-setting" / "StreamingAssets");

    // An empty path withdraws the setting, so the environment counts again.
    Paths::SetAssetsRoot({});
    EXPECT_EQ(Paths::AssetsRoot(), m_Temp.Path() / "from-env");
}

TEST_F(PathsTest, AssetsRootWithoutSettingsIsNextToTheExecutableOrInTheSourceTree) {
    ScopedEnv env("UPRIGHT_ASSETS", std::nullopt);
    const fs::path exe = Paths::ExecutableDirectory();
    ASSERT_FALSE(exe.empty());
    // Follows the expected order of preference: for an executable in /x/bin, first /x/assets, then
    // /x/bin/assets, and the source tree only if neither exists.
    fs::path expected = fs::path(UPRIGHT_SOURCE_DIR) / "assets";
    if (fs::is_directory(exe.parent_path() / "assets")) {
        expected = exe.parent_path() / "assets";
    } else if (fs::is_directory(exe / "assets")) {
        expected = exe / "assets";
    }
    EXPECT_EQ(Paths::AssetsRoot(), expected);
}

TEST_F(PathsTest, PersistentDataResolvesInOrderAndIsCreated) {
    const fs::path home = m_Temp.Path() / "home";
    // Pointing HOME into the temporary directory keeps the test from creating folders in the real
    // one. The other two variables are unset because they would win over it.
    ScopedEnv homeEnv("HOME", home.string());
    ScopedEnv dataEnv("UPRIGHT_DATA_DIR", std::nullopt);
    ScopedEnv xdgEnv("XDG_DATA_HOME", std::nullopt);

    EXPECT_EQ(Paths::PersistentDataPath(), home / ".local" / "share" / "upright");
    EXPECT_TRUE(fs::is_directory(home / ".local" / "share" / "upright"));

    // Set directly, since xdgEnv already holds the original value and puts it back at the end of
    // the test.
    setenv("XDG_DATA_HOME", (m_Temp.Path() / "xdg").c_str(), 1);
    EXPECT_EQ(Paths::PersistentDataPath(), m_Temp.Path() / "xdg" / "upright");

    setenv("UPRIGHT_DATA_DIR", (m_Temp.Path() / "env" / "data").c_str(), 1);
    // Used as given, whereas the XDG directory above gets "upright" appended.
    EXPECT_EQ(Paths::PersistentDataPath(), m_Temp.Path() / "env" / "data");

    Paths::SetPersistentDataPath(m_Temp.Path() / "setting");
    EXPECT_EQ(Paths::PersistentDataPath(), m_Temp.Path() / "setting");
    EXPECT_TRUE(fs::is_directory(m_Temp.Path() / "setting"));
}

TEST_F(PathsTest, PicturesComeFromEnvironmentThenUserDirsThenHome) {
    const fs::path home = m_Temp.Path() / "home";
    ScopedEnv homeEnv("HOME", home.string());
    ScopedEnv configEnv("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv picturesEnv("XDG_PICTURES_DIR", std::nullopt);

    EXPECT_EQ(Paths::PicturesPath(), home / "Pictures");

    fs::create_directories(home / ".config");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // PicturesPath reads it. The desktop entry checks that the right key is picked, and $HOME has
    // to be expanded.
    std::ofstream(home / ".config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                       << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                       << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(Paths::PicturesPath(), home / "Bilder");

    setenv("XDG_PICTURES_DIR", (m_Temp.Path() / "shots").c_str(), 1);
    EXPECT_EQ(Paths::PicturesPath(), m_Temp.Path() / "shots");

    Paths::SetPicturesPath(m_Temp.Path() / "setting");
    EXPECT_EQ(Paths::PicturesPath(), m_Temp.Path() / "setting");
}

TEST_F(PathsTest, UserDirsFileUnderXdgConfigHomeWithAbsolutePath) {
    ScopedEnv homeEnv("HOME", (m_Temp.Path() / "home").string());
    ScopedEnv configEnv("XDG_CONFIG_HOME", (m_Temp.Path() / "config").string());
    ScopedEnv picturesEnv("XDG_PICTURES_DIR", std::nullopt);
    fs::create_directories(m_Temp.Path() / "config");
    std::ofstream(m_Temp.Path() / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"/srv/pictures\"\n";
    // An absolute entry is returned unchanged, without the home directory in front.
    EXPECT_EQ(Paths::PicturesPath(), fs::path("/srv/pictures"));
}

} // namespace
} // namespace engine
